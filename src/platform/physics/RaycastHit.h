#pragma once
// The result of a ray query. The pointers are valid until the scene changes; do not keep them.
#include "platform/base/Math.h"

namespace eng {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

}  // namespace eng
