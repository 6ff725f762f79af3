#pragma once
// Delivers contact notifications to every component of an object, the way the physics step
// does: over a snapshot of the component list (callbacks may add, remove or deactivate), to
// enabled and disabled components alike (so a script can switch itself on in response), and
// not at all to an object that is inactive or on its way to destruction. A throwing callback is
// logged and the others still run.
#include "platform/physics/ContactPhase.h"

namespace eng {

class Collider;
class Collider2D;
class GameObject;
struct Collision;
struct Collision2D;

class ContactNotifier {
public:
    // True when the object takes notifications at all.
    static bool accepts(const GameObject& target);
    // False when a 3D delivery of this hook to the object would call nobody: it takes no
    // notifications, or none of its components overrides the hook (as far as is known).
    static bool mayHear(const GameObject& target, ContactPhase phase, bool trigger);

    static void trigger(GameObject& target, ContactPhase phase, Collider& other);
    static void collision(GameObject& target, ContactPhase phase, Collision& collision);
    static void trigger2D(GameObject& target, ContactPhase phase, Collider2D& other);
    static void collision2D(GameObject& target, ContactPhase phase, Collision2D& collision);
};

}  // namespace eng
