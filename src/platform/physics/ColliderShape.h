#pragma once
// The geometry of a collider as plain numbers, in the collider's own units or already scaled
// to the world. Keeping it free of Bullet types lets every collider describe itself the same
// way and keeps Bullet out of game code.
#include "platform/base/Math.h"

namespace eng {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vec3 size{1.0f};      // box: full edge lengths
    float radius = 0.5f;  // sphere, capsule
    float height = 2.0f;  // capsule: end to end, caps included
    int axis = 1;         // capsule: 0 = x, 1 = y, 2 = z

    // The shape under a (world) scale: boxes scale per axis, spheres by the largest axis,
    // capsules by their axis for the height and by the larger other axis for the radius.
    // Negative scales count by their size; degenerate sizes are kept just above zero so
    // the collision library always gets a valid shape.
    ColliderShape scaledBy(const Vec3& scale) const;

    // Half size of the world-aligned box around the shape when it is turned by `rotation`.
    Vec3 halfExtentsRotated(const Quat& rotation) const;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

}  // namespace eng
