/*
 * Holds a clip's samples, given up front or made later by a function. Both constructors settle the
 * rate and the frame count at once, so these are known before a deferred clip has any samples.
 * makeNow() then fits what the function returns to that count, and made_ tells whether the samples
 * are there.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"

namespace eng {
namespace {

// Non-finite samples become silence, with one line for the lot.
void silenceBadSamples(const std::string& name, std::vector<float>& samples) {
    std::size_t bad = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad) Log::warn("audio clip '{}': {} non-finite samples replaced by silence", name, bad);
}

int checkedRate(const std::string& name, int sampleRate) {
    if (sampleRate >= 1) return sampleRate;
    Log::error("audio clip '{}': sample rate {} is not valid, using {}", name, sampleRate,
               AudioClip::kSampleRate);
    return AudioClip::kSampleRate;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels) {
    if (channels_ != 1 && channels_ != 2) {
        Log::error("audio clip '{}': {} channels is not supported, reading it as mono", name_, channels_);
        channels_ = 1;
    }
    sampleRate_ = checkedRate(name_, sampleRate);
    // Channels are 1 or 2 by now, so at most one sample is left over: 5 stereo samples become 4,
    // or 2 frames.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        Log::warn("audio clip '{}': dropping a partial stereo frame at the end", name_);
        samples_.pop_back();
    }
    silenceBadSamples(name_, samples_);
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

AudioClip::AudioClip(std::string name, std::int64_t frames, SampleMaker make, int sampleRate)
    : name_(std::move(name)), make_(std::move(make)), frames_(std::max<std::int64_t>(frames, 0)) {
    sampleRate_ = checkedRate(name_, sampleRate);
    // With no maker the clip is plain silence and counts as made from the start. A negative frame
    // count has become 0.
    if (!make_) samples_.assign(static_cast<std::size_t>(frames_), 0.0f);
    made_.store(!make_, std::memory_order_release);
}

void AudioClip::makeNow() const {
    // Needs a maker to be set. If it throws, nothing has changed yet and made_ stays false.
    std::vector<float> made = make_();
    make_ = nullptr;
    if (made.size() != static_cast<std::size_t>(frames_)) {
        Log::warn("audio clip '{}': made {} frames where {} were announced; fitted", name_, made.size(),
                  frames_);
        // The announced count wins: 90 samples for 100 frames get ten zeros, and extra ones are
        // cut off.
        made.resize(static_cast<std::size_t>(frames_), 0.0f);
    }
    silenceBadSamples(name_, made);
    samples_ = std::move(made);
    // Stored last and with release, so a thread that reads true with acquire also sees the
    // finished samples.
    made_.store(true, std::memory_order_release);
}

// The largest absolute value, or 0 for an empty clip.
float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples())
        p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace eng
