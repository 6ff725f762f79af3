#pragma once
// Collider: the base of every 3D collision shape attached to a GameObject. A collider joins the
// physics world while it is enabled on an active object and leaves it when disabled,
// deactivated or destroyed (which ends its contacts at once with an exit notification).
//
// A collider belongs to a body when a Rigidbody or a CharacterController sits on its object or
// on an ancestor (the nearest one wins). Colliders without a body are static: they never
// report contacts with each other, however they are moved by their transforms.
#include "platform/base/Bounds.h"
#include "platform/base/Math.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderState;
struct WorldImpl;
}  // namespace detail

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool value);
    // Centre of the shape in the object's local space (scaled and turned with the object).
    const Vec3& center() const { return center_; }
    void setCenter(const Vec3& c);

    // The shape's world-aligned bounding box at the transform's current pose.
    Bounds bounds() const;
    // The shape as it sits in the world: scaled by the object's world scale.
    ColliderShape worldShape() const;
    Vec3 worldCenter() const;
    Quat worldRotation() const;

    // The Rigidbody this collider belongs to (on its object or an ancestor), if any.
    Rigidbody* attachedRigidbody() const;
    // True while the collider is part of the physics world.
    bool isRegistered() const { return state_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    // The shape in local units, before scaling.
    virtual ColliderShape localShape() const = 0;

protected:
    // Whether the shape turns with the object (a character's capsule stays upright).
    virtual bool followsRotation() const { return true; }
    // Subclasses call this after changing their dimensions.
    void shapeChanged();
    PhysicsWorld* physicsWorld() const { return world_; }

private:
    friend class PhysicsWorld;
    friend struct detail::WorldImpl;
    bool isTrigger_ = false;
    Vec3 center_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::ColliderState* state_ = nullptr;
};

}  // namespace eng
