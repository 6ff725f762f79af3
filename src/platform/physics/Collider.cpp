/*
 * Ties a component's shape to the physics world: enabling adds it, disabling removes it, and a
 * change of trigger state, centre or dimensions rebuilds it in between. World-space queries are
 * computed from the transform on each call, so they need no registration.
 */
#include "platform/physics/Collider.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace eng {

void Collider::setIsTrigger(bool value) {
    if (value == isTrigger_) return;
    isTrigger_ = value;
    // Without a world there is nothing to rebuild; the stored value simply waits.
    if (world_) world_->rebuildCollider(*this);
}

void Collider::setCenter(const Vec3& c) {
    if (c == center_) return;
    center_ = c;
    if (world_) world_->rebuildCollider(*this);
}

void Collider::shapeChanged() {
    if (world_) world_->rebuildCollider(*this);
}

Vec3 Collider::worldCenter() const {
    return transform().transformPoint(center_);
}

Quat Collider::worldRotation() const {
    return followsRotation() ? transform().rotation() : math::identity();
}

ColliderShape Collider::worldShape() const {
    return localShape().scaledBy(transform().lossyScale());
}

Bounds Collider::bounds() const {
    // The shape is scaled along its local axes before being rotated, and the half extents are
    // doubled because Bounds takes a full size here.
    return Bounds::fromCenterSize(worldCenter(), worldShape().halfExtentsRotated(worldRotation()) * 2.0f);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().getComponentInParent<Rigidbody>();
}

void Collider::onEnable() {
    Runtime* engine = Runtime::currentOrNull();
    if (!engine) {
        Log::error("{} on '{}': no engine is running, so it stays out of the physics world", typeName(),
                   name());
        return;
    }
    engine->moduleOrCreate<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    // world_ is null if onEnable found no running engine, so there is nothing to leave.
    if (world_) world_->removeCollider(*this);
}

}  // namespace eng
