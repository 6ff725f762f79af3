#pragma once
// The scene's effect bindings: a puff where a body is picked up, and a short gamepad rumble on
// every hammer hit while vibration is switched on.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {
class VfxController;
}

namespace content {

class EffectBindings : public eng::Component {
public:
    eng::Ref<game::VfxController> pickUpVfx;
    float rumbleStrength = 0.45f;
    float rumbleSeconds = 0.08f;

    void start() override;
};

// The "Vfx" holder (VfxManager) with the shared pick-up puff and the bindings.
EffectBindings* buildEffects();

}  // namespace content
