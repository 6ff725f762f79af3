#include "goblins/EnemyAI.h"

#include "core/GameFlowService.h"
#include "player/PlayerStateMachine.h"

namespace game {

void EnemyAI::AttackPhase() {
    // The player may be absent (a scene of goblins alone): then nobody is in reach.
    auto* flow = GameFlowService::Instance.get();
    PlayerStateMachine* target = flow ? flow->PlayerStateMachine.get() : nullptr;
    if (!target) return;
    float d = glm::length(transform().position() - target->TransformPlayer().position());
    if (d <= _distance) OnEnemyAttack.raise(DamageAmount);
}

}  // namespace game
