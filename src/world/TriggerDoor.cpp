/*
 * Raises the door's id when the player enters or leaves its trigger; door 1 raises nothing on
 * entry.
 */
#include "world/TriggerDoor.h"

#include "platform/physics/Collider.h"

namespace game {

void TriggerDoor::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag("Player")) return;
    if (_id != 1) DoorEntered.raise(_id);
}

void TriggerDoor::onTriggerExit(eng::Collider& other) {
    if (other.compareTag("Player")) DoorExited.raise(_id);
}

}  // namespace game
