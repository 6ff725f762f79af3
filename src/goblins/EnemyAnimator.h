/*
 * Offers the attack switch both as a direct call and as two named operations, which all end in the
 * same bool on the linked animator.
 */
#pragma once
// Drives the goblin's "Attack" animation parameter.
#include "core/GameObjects.h"
#include "platform/animation/Animator.h"

namespace game {

class EnemyAnimator : public Component {
public:
    Ref<eng::Animator> _animator;

    EnemyAnimator() {
        defineOperation("PlayAttackAnimationOn", [this] { PlayAttackAnimation(true); });
        defineOperation("PlayAttackAnimationOff", [this] { PlayAttackAnimation(false); });
    }
    eng::Animator* Animator() const { return _animator.get(); }
    void PlayAttackAnimation(bool x) {
        // Without an animator the call does nothing.
        if (_animator) _animator->setBool("Attack", x);
    }
};

}  // namespace game
