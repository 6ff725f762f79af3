#pragma once
// Plays the upgrade particles after every purchase.
#include "core/GameObjects.h"
#include "platform/render/ParticleSystem.h"

namespace game {

class PlayerVfx : public Component {
public:
    Ref<eng::ParticleSystem> _particleUpgrade;

    void start() override;
    void PlayParticle() {
        if (_particleUpgrade) _particleUpgrade->play();
    }
};

}  // namespace game
