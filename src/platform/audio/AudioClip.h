#pragma once
// AudioClip: an immutable block of float PCM, mono or interleaved stereo, normally at 48 kHz.
// Clips are shared (AudioClipPtr) between sources and the voices playing them; being
// immutable they can be read from the audio thread without locking, and a voice keeps its
// clip alive even if the source that started it is gone.
//
// A clip may also be made from a recipe: its length is known at once and its samples are made
// the first time something needs them (the audio engine asks before a device plays it), so a
// sound that only ever plays where no device listens (headless) is never synthesised. The
// samples are made on the main thread, before the audio thread can see the clip.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    // samples: interleaved when channels is 2. Bad input is repaired with a log line: a
    // channel count other than 1 or 2 is read as mono, a trailing partial frame is dropped,
    // non-finite samples become 0, a sample rate below 1 becomes 48 kHz.
    AudioClip(std::string name, std::vector<float> samples, int channels = 1, int sampleRate = kSampleRate);
    // A mono clip of `frames` frames made by `make` when first needed. What `make` returns is
    // repaired as above and fitted to the length (with a log line when it does not fit).
    using SampleMaker = std::function<std::vector<float>()>;
    AudioClip(std::string name, std::int64_t frames, SampleMaker make, int sampleRate = kSampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    // The samples (made first, from a recipe). Main thread.
    const std::vector<float>& samples() const {
        makeSamples();
        return samples_;
    }
    // Makes the samples of a clip made from a recipe, once; nothing for the others. Main thread.
    void makeSamples() const {
        if (!made_.load(std::memory_order_acquire)) makeNow();
    }
    bool hasSamples() const { return made_.load(std::memory_order_acquire); }
    // One channel of one frame; a mono clip answers the same for both channels. The samples
    // must have been made (makeSamples).
    float sample(std::int64_t frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }
    // Largest absolute sample.
    float peak() const;

private:
    void makeNow() const;

    std::string name_;
    mutable std::vector<float> samples_;
    mutable SampleMaker make_;
    mutable std::atomic<bool> made_{true};
    int channels_ = 1;
    int sampleRate_ = kSampleRate;
    std::int64_t frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
