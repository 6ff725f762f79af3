#pragma once
// AudioClip: an immutable block of float PCM, mono or interleaved stereo, normally at 48 kHz.
// Clips are shared (AudioClipPtr) between sources and the voices playing them; being
// immutable they can be read from the audio thread without locking, and a voice keeps its
// clip alive even if the source that started it is gone.
#include <cstdint>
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

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    // Seconds.
    double length() const { return static_cast<double>(frames_) / sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    // One channel of one frame; a mono clip answers the same for both channels.
    float sample(std::int64_t frame, int channel) const {
        return samples_[static_cast<std::size_t>(frame * channels_ + (channels_ == 2 ? channel : 0))];
    }
    // Largest absolute sample.
    float peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
    int sampleRate_ = kSampleRate;
    std::int64_t frames_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
