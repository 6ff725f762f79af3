#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) a body. A non-kinematic
// body is simulated: gravity, forces and contacts move it, and after every fixed step its pose
// is written to the Transform. A kinematic body follows its Transform and pushes simulated
// bodies without being pushed.
//
// The centre of mass is the object's origin; the non-trigger colliders of the body together
// make its collision shape.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class PhysicsWorld;
namespace detail {
struct BodyState;
}

enum class ForceMode {
    Force,           // continuous force, mass-dependent (applied over the next step)
    Acceleration,    // continuous acceleration, mass-independent
    Impulse,         // instant change of momentum
    VelocityChange,  // instant change of velocity, mass-independent
};

class Rigidbody : public Component {
public:
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool value);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool value);
    float mass() const { return mass_; }
    void setMass(float kg);
    // Linear and angular drag per second (0 = none).
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    // Keeps the body from turning under contacts and torques.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool value);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& w);

    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addImpulse(const Vec3& impulse) { addForce(impulse, ForceMode::Impulse); }
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // Kinematic motion: the body goes there (through its Transform).
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    bool isSleeping() const;
    void wakeUp();
    void sleep();

    // True while the body takes part in the physics world.
    bool isRegistered() const { return state_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    void changed();

    bool isKinematic_ = false;
    bool useGravity_ = true;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vec3 velocity_{0.0f};  // used until the body joins the world
    Vec3 angularVelocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    detail::BodyState* state_ = nullptr;
};

}  // namespace eng
