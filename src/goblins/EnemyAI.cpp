#include "goblins/EnemyAI.h"

#include "core/GameFlowService.h"
#include "player/PlayerStateMachine.h"

namespace game {

void EnemyAI::AttackPhase() {
    Transform& player = GameFlowService::Instance->PlayerStateMachine->TransformPlayer();
    float d = glm::length(transform().position() - player.position());
    if (d <= _distance) OnEnemyAttack.raise(DamageAmount);
}

}  // namespace game
