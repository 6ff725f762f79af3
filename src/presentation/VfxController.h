/*
 * Plays the linked particle system on request; with no link set, a call does nothing.
 */
#pragma once
// A goblin's hit effect.
#include "core/GameObjects.h"
#include "platform/render/ParticleSystem.h"

namespace game {

class VfxController : public Component {
public:
    Ref<eng::ParticleSystem> _attackParticle;
    void PlayAttackParticle() {
        if (_attackParticle) _attackParticle->play();
    }
};

}  // namespace game
