/*
 * Passes objects tagged Enemy to the linked controller, adding on entry and subtracting on exit.
 */
#include "goblins/TriggerCloseArea.h"

#include "core/Links.h"
#include "platform/physics/Collider.h"
#include "player/EnemyDistanceController.h"

namespace game {

void TriggerCloseArea::start() {
    Links::check(*this, {{"enemyDistanceController", bool(enemyDistanceController)}});
}

void TriggerCloseArea::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Enemy")) enemyDistanceController->Addenemy(&other.gameObject());
}

// EnemyStateMachine also subtracts a goblin at its defeat, so an exit may name one already taken
// out.
void TriggerCloseArea::onTriggerExit(eng::Collider& other) {
    if (other.gameObject().compareTag("Enemy")) enemyDistanceController->SubtractEnemy(&other.gameObject());
}

}  // namespace game
