#pragma once
// 2D contacts. No 2D world is simulated; these calls deliver 2D notifications to every
// component of an object exactly as a 2D step would, so code that filters them can be driven
// by hand (tools, tests).
#include "platform/physics/ContactPhase.h"

namespace eng {

class Collider2D;
class GameObject;
struct Collision2D;

class Physics2D {
public:
    static void sendTrigger(GameObject& receiver, ContactPhase phase, Collider2D& other);
    static void sendCollision(GameObject& receiver, ContactPhase phase, Collision2D& collision);
};

}  // namespace eng
