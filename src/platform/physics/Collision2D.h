#pragma once
// What a 2D collision notification carries, seen from the receiver.
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class Collider2D;
class GameObject;

struct ContactPoint2D {
    Vec2 point{0.0f};
    Vec2 normal{0.0f};
    float separation = 0.0f;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other party
    Collider2D* otherCollider = nullptr;  // the receiver's own collider
    GameObject* gameObject = nullptr;     // the other collider's object
    std::vector<ContactPoint2D> contacts;
    Vec2 relativeVelocity{0.0f};
};

}  // namespace eng
