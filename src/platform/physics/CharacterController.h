#pragma once
// CharacterController: an upright capsule that moves only when told to. move() sweeps the
// capsule through the world against every non-trigger collider (its own body's colliders
// excepted), stops about skinWidth short of what it hits and slides along it, in up to three
// sweeps. It has no gravity and pushes nothing; it never ends a move inside a solid collider.
// As a collider it is a body of its own: its capsule and the colliders of its children report
// trigger contacts.
#include <cstdint>

#include "platform/physics/Collider.h"

namespace eng {

// What a move touched, as bits.
enum CollisionFlags : std::uint32_t {
    CollisionNone = 0,
    CollisionSides = 1u << 0,
    CollisionAbove = 1u << 1,
    CollisionBelow = 1u << 2,
};

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void setRadius(float r);
    float height() const { return height_; }
    void setHeight(float h);
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float w);
    // Surfaces whose normal is within this angle of up count as ground (degrees).
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees) { slopeLimit_ = degrees; }

    // Moves by a world-space displacement, colliding and sliding. Returns what was touched.
    std::uint32_t move(const Vec3& worldDelta);
    // Touched ground during the last move.
    bool isGrounded() const { return (lastFlags_ & CollisionBelow) != 0; }
    std::uint32_t collisionFlags() const { return lastFlags_; }
    // Displacement of the last move divided by the frame time.
    const Vec3& velocity() const { return velocity_; }

    ColliderShape localShape() const override;

protected:
    bool followsRotation() const override { return false; }

private:
    friend class PhysicsWorld;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float skinWidth_ = 0.08f;
    float slopeLimit_ = 45.0f;
    std::uint32_t lastFlags_ = CollisionNone;
    Vec3 velocity_{0.0f};
};

}  // namespace eng
