#include "player/TriggerHammer.h"

#include "goblins/EnemyStateMachine.h"
#include "platform/physics/Collider.h"
#include "presentation/VfxController.h"

namespace game {

void TriggerHammer::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    EnemyStateMachine* enemy = other.gameObject().getComponent<EnemyStateMachine>();
    if (!enemy) return;
    enemy->Damage();
    if (enemy->vfxControler) enemy->vfxControler->PlayAttackParticle();
    OnEnemytriggered.raise();
}

}  // namespace game
