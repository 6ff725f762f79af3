#pragma once
// What a collision notification carries, seen from the component that receives it. The
// pointers are valid for the duration of the notification only.
#include <vector>

#include "platform/base/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    Vec3 point{0.0f};
    Vec3 normal{0.0f};        // from the other collider toward the receiver's collider
    float separation = 0.0f;  // negative while the shapes overlap
};

struct Collision {
    Collider* collider = nullptr;        // the other party
    GameObject* gameObject = nullptr;    // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other collider's rigid body, if any
    Collider* thisCollider = nullptr;    // the receiver's own collider in this contact
    std::vector<ContactPoint> contacts;  // empty on exit
    // Velocity of the receiver's side relative to the other side, taken before the step that
    // produced the contact (so an impact reports its approach speed, not the rest after it).
    Vec3 relativeVelocity{0.0f};
    Vec3 impulse{0.0f};  // total impulse the solver applied to the receiver's side this step
};

}  // namespace eng
