#include "goblins/TriggerCloseArea.h"

#include "goblins/EnemyDistanceController.h"
#include "platform/physics/Collider.h"

namespace game {

void TriggerCloseArea::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Enemy")) enemyDistanceController->Addenemy(&other.gameObject());
}

void TriggerCloseArea::onTriggerExit(eng::Collider& other) {
    if (other.gameObject().compareTag("Enemy")) enemyDistanceController->SubtractEnemy(&other.gameObject());
}

}  // namespace game
