#pragma once
// Plays one sound of the scene's table when an animation event (or any caller by name) fires
// `operation` on its object: the door's "Open" clip creaks through one of these. The table is
// found once, when the cue starts; without one the cue stays quiet.
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {
class SfxManager;
}

namespace content {

class SoundCue : public eng::Component {
public:
    std::string operation = "PlaySound";
    std::string sound;
    eng::Ref<game::SfxManager> sfx;  // found in the scene when not set

    void awake() override;
    void start() override;
};

}  // namespace content
