/*
 * Describes a sphere by its radius alone and reports a changed radius to the base through
 * shapeChanged().
 */
#include "platform/physics/SphereCollider.h"

namespace eng {

void SphereCollider::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

ColliderShape SphereCollider::localShape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Sphere;
    out.radius = radius_;
    return out;
}

}  // namespace eng
