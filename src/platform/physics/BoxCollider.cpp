/*
 * Holds a box's size and reports each real change through shapeChanged, avoiding needless
 * rebuilds.
 */
#include "platform/physics/BoxCollider.h"

namespace eng {

void BoxCollider::setSize(const Vec3& s) {
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

ColliderShape BoxCollider::localShape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Box;
    out.size = size_;
    return out;
}

}  // namespace eng
