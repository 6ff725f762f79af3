/*
 * Holds a capsule's dimensions and axis; setters store the new value before calling shapeChanged,
 * because a rebuild may read it through localShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/base/Log.h"

namespace eng {

void CapsuleCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
    // A bad axis is refused rather than clamped, so the capsule keeps its last valid direction and
    // isn't rebuilt.
    if (axis < X || axis > Z) {
        Log::warn("capsule on '{}': direction {} is not an axis (0 = x, 1 = y, 2 = z); kept {}", name(), axis,
                  direction_);
        return;
    }
    if (axis == direction_) return;
    direction_ = axis;
    shapeChanged();
}

ColliderShape CapsuleCollider::localShape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.radius = radius_;
    out.height = height_;
    out.axis = direction_;
    return out;
}

}  // namespace eng
