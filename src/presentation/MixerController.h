#pragma once
// Routes audio sources to the mixer's groups by sound type and switches the whole game's sound
// on or off through the mixer's exposed "Volume" (the master attenuation in dB).
//
// The mixer must hold "Master" with the effects group and then the ambient group under it, so
// that the groups matching "Master" are master, effects, ambient. It belongs to the audio
// engine, which outlives every scene, so the pointer stays good for this component's life.
#include "core/GameObjects.h"

namespace eng {
class AudioMixer;
class AudioSource;
}  // namespace eng

namespace game {

class MixerController : public Component {
public:
    enum class SoundType { effect = 0, ambient = 1 };

    eng::AudioMixer* masterMixer = nullptr;

    // Checks the mixer once: without it (or without its groups or "Volume") it stays idle.
    void awake() override;

    void SetMixer(SoundType soundType, eng::AudioSource* src);
    // "Volume" := 0 dB when active, else -80 dB (silence).
    void RestrictMaster(bool active);

private:
    bool _ready = false;
};

}  // namespace game
