#pragma once
// A goblin's attack signal: the damage it deals when the player is within its reach.
#include "core/GameObjects.h"

namespace game {

class EnemyAI : public Component {
public:
    static inline Channel<float> OnEnemyAttack;
    float DamageAmount = 0.1f;
    float _distance = 1.0f;

    EnemyAI() {
        defineOperation("AttackPhase", [this] { AttackPhase(); });
    }
    void AttackPhase();
};

// Components goblin templates may carry; they have no behaviour.
class RandomAnimaton : public Component {};
class EnemyController : public Component {};

}  // namespace game
