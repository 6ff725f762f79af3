#pragma once
// Effects played on demand. Every goblin carries one for its hit sparks; the scene's effects
// holder carries one for the puff of a body being picked up, one shared burst moved to each
// body in turn (particles keep the world position they were born at).
#include "core/GameObjects.h"
#include "platform/render/ParticleSystem.h"

namespace game {

class VfxController : public Component {
public:
    Ref<eng::ParticleSystem> _attackParticle;
    Ref<eng::ParticleSystem> _pickUpParticle;

    void PlayAttackParticle() {
        if (eng::ParticleSystem* p = _attackParticle.get()) p->play();
    }
    void PlayPickUpParticle(const Vec3& at) {
        if (eng::ParticleSystem* p = _pickUpParticle.get()) {
            p->transform().setPosition(at);
            p->play();
        }
    }
};

}  // namespace game
