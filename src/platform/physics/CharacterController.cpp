/*
 * Describes an upright capsule to the physics world and hands each move to it; the sweeping itself
 * happens in PhysicsWorld.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace eng {

void CharacterController::setRadius(float r) {
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CharacterController::setHeight(float h) {
    if (h == height_) return;
    height_ = h;
    shapeChanged();
}

void CharacterController::setSkinWidth(float w) {
    // Needs no shapeChanged, as the skin isn't part of localShape. Negative widths become 0.
    skinWidth_ = std::max(0.0f, w);
}

std::uint32_t CharacterController::move(const Vec3& worldDelta) {
    // Guards the dereference of physicsWorld() below; an ignored move leaves the previous flags
    // and velocity untouched.
    if (!isRegistered()) {
        Log::warn("CharacterController on '{}' is not active; move ignored", name());
        return CollisionNone;
    }
    return physicsWorld()->moveController(*this, worldDelta);
}

ColliderShape CharacterController::localShape() const {
    ColliderShape out;
    out.kind = ColliderShape::Kind::Capsule;
    out.radius = radius_;
    out.height = height_;
    out.axis = 1;
    return out;
}

}  // namespace eng
