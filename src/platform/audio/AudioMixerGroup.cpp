/*
 * Builds each group's path and turns its decibel volume and mute into the linear gain applied to
 * voices.
 */
#include "platform/audio/AudioMixerGroup.h"

#include "platform/audio/Decibels.h"

namespace eng {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(&mixer), name_(std::move(name)), parent_(parent) {
    path_ = parent_ ? parent_->path_ + "/" + name_ : name_;
}

void AudioMixerGroup::setVolumeDb(float db) {
    volumeDb_.store(audio::clampDb(db), std::memory_order_relaxed);
}

float AudioMixerGroup::gain() const {
    return muted() ? 0.0f : audio::dbToGain(volumeDb());
}

float AudioMixerGroup::effectiveGain() const {
    float g = 1.0f;
    // Stops at the first silent group, since its parents cannot raise a product of zero.
    for (const AudioMixerGroup* p = this; p && g > 0.0f; p = p->parent_)
        g *= p->gain();
    return g;
}

}  // namespace eng
