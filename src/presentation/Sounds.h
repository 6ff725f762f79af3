#pragma once
// One entry of the sound table: a named clip with the settings of the source made for it.
#include <string>

#include "core/GameObjects.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace game {

struct Sounds {
    std::string name;
    eng::AudioClipPtr Clip;
    float Volume = 0.0f;
    float Pitch = 1.0f;
    Ref<eng::AudioSource> Source;  // made by SfxManager when it is created
    bool PlayOnAwake = false;
    bool loop = false;
};

}  // namespace game
