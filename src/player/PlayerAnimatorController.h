#pragma once
// The player's animation parameters. Its animator can be pointed at another animator (the
// doors borrow it as a holder).
#include <string>

#include "core/GameObjects.h"
#include "platform/animation/Animator.h"

namespace game {

class PlayerAnimatorController : public Component {
public:
    Ref<eng::Animator> _animator;

    eng::Animator* Animator() const { return _animator.get(); }
    void Animator(eng::Animator* a) { _animator = a; }

    void SetMoveSpeedAnimation(float speed) {
        if (_animator) _animator->setFloat("Speed", speed);
    }
    void ChangeSpeed(float speed) {
        if (_animator) _animator->setFloat("Multiplier", speed);
    }
    void PlayAttackAnimation(bool x, const std::string& boolName) {
        if (_animator) _animator->setBool(boolName, x);
    }
};

}  // namespace game
