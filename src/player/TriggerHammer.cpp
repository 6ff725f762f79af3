/*
 * Passes the hit to Enemy-tagged objects that have a HammerTarget, then raises OnEnemytriggered,
 * so listeners run after HammerHit.
 */
#include "player/TriggerHammer.h"

#include "core/HammerTarget.h"
#include "platform/physics/Collider.h"

namespace game {

void TriggerHammer::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Enemy")) return;
    HammerTarget* enemy = other.gameObject().getComponent<HammerTarget>();
    if (!enemy) return;
    enemy->HammerHit();
    OnEnemytriggered.raise();
}

}  // namespace game
