/*
 * Remembers whether the latest entry was the player's: another object entering clears it.
 */
#include "carry/TriggerStackArea.h"

#include "platform/physics/Collider.h"

namespace game {

void TriggerStackArea::onTriggerEnter(eng::Collider& other) {
    playerTouched_ = other.gameObject().compareTag("Player");
}

}  // namespace game
