#include "platform/audio/AudioClip.h"

#include <cmath>

#include "platform/base/Log.h"

namespace eng {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    if (channels_ != 1 && channels_ != 2) {
        Log::error("audio clip '{}': {} channels is not supported, reading it as mono", name_, channels_);
        channels_ = 1;
    }
    if (sampleRate_ < 1) {
        Log::error("audio clip '{}': sample rate {} is not valid, using {}", name_, sampleRate_, kSampleRate);
        sampleRate_ = kSampleRate;
    }
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        Log::warn("audio clip '{}': dropping a partial stereo frame at the end", name_);
        samples_.pop_back();
    }
    std::size_t bad = 0;
    for (float& s : samples_) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++bad;
        }
    }
    if (bad) Log::warn("audio clip '{}': {} non-finite samples replaced by silence", name_, bad);
    frames_ = static_cast<std::int64_t>(samples_.size()) / channels_;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples_)
        p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace eng
