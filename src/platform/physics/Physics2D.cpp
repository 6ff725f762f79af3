/*
 * Passes hand-made 2D contacts straight to ContactNotifier, whose rules on inactive objects and
 * throwing callbacks therefore apply here too.
 */
#include "platform/physics/Physics2D.h"

#include "platform/physics/ContactNotifier.h"

namespace eng {

void Physics2D::sendTrigger(GameObject& receiver, ContactPhase phase, Collider2D& other) {
    ContactNotifier::trigger2D(receiver, phase, other);
}

void Physics2D::sendCollision(GameObject& receiver, ContactPhase phase, Collision2D& collision) {
    ContactNotifier::collision2D(receiver, phase, collision);
}

}  // namespace eng
