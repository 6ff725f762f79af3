#pragma once
// One group of an AudioMixer: a named bus with a volume in dB (and a mute), whose sound goes
// on to its parent and finally to the mixer's "Master". Groups are made by their mixer and
// live as long as it does.
//
// The audio thread reads a group's gain while the main thread may change it: volume and mute
// are atomics, and the parent link never changes after creation, so walking up needs no lock.
#include <atomic>
#include <string>
#include <vector>

namespace eng {

class AudioMixer;

class AudioMixerGroup {
public:
    AudioMixerGroup(const AudioMixerGroup&) = delete;
    AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

    const std::string& name() const { return name_; }
    // "Master/Effects": names from the root down, joined by '/'.
    const std::string& path() const { return path_; }
    AudioMixerGroup* parent() const { return parent_; }
    const std::vector<AudioMixerGroup*>& children() const { return children_; }
    AudioMixer& mixer() const { return *mixer_; }

    // Attenuation in dB, clamped to [-80, +20]; -80 is silence.
    float volumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
    void setVolumeDb(float db);
    bool muted() const { return muted_.load(std::memory_order_relaxed); }
    void setMuted(bool m) { muted_.store(m, std::memory_order_relaxed); }

    // This group's own linear gain (0 when muted).
    float gain() const;
    // Product of the gains from this group up to the root: what a voice routed here gets.
    float effectiveGain() const;

private:
    friend class AudioMixer;
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    AudioMixer* mixer_;
    std::string name_;
    std::string path_;
    AudioMixerGroup* const parent_;
    std::vector<AudioMixerGroup*> children_;
    std::atomic<float> volumeDb_{0.0f};
    std::atomic<bool> muted_{false};
};

}  // namespace eng
