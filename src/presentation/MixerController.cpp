/*
 * Routes audio sources to mixer groups and sets the master volume. The setup is checked once in
 * awake, and until it passes both other methods do nothing, so SetMixer has no effect on a source
 * handed in earlier.
 */
#include "presentation/MixerController.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"

namespace game {

void MixerController::awake() {
    if (!masterMixer) {
        eng::Log::error("MixerController on '{}' has no masterMixer; sound routing is off", name());
        return;
    }
    if (masterMixer->findMatchingGroups("Master").size() < 3) {
        eng::Log::error("mixer '{}' needs \"Master\" with an effects and an ambient group under it",
                        masterMixer->name());
        return;
    }
    if (!masterMixer->hasParameter("Volume")) {
        eng::Log::error("mixer '{}' exposes no \"Volume\"", masterMixer->name());
        return;
    }
    _ready = true;
}

void MixerController::SetMixer(SoundType soundType, eng::AudioSource* src) {
    if (!_ready || !src) return;
    // Entry 0 of the matching groups is never used; effects take 1 and ambient takes 2, hence the
    // three groups required in awake.
    std::size_t entry = 0;
    switch (soundType) {
        case SoundType::effect:
            entry = 1;
            break;
        case SoundType::ambient:
            entry = 2;
            break;
        default:
            return;
    }
    src->setOutputAudioMixerGroup(masterMixer->findMatchingGroups("Master")[entry]);
}

void MixerController::RestrictMaster(bool active) {
    // True sets the volume to 0 and false lowers it to -80, so active means that sound is let
    // through.
    if (_ready) masterMixer->setFloat("Volume", active ? 0.0f : -80.0f);
}

}  // namespace game
