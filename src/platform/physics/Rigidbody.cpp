/*
 * Keeps a body's settings and passes motion calls on to its Bullet body. Settings live in fields,
 * and their setters call changed() so that a registered body is rebuilt with them. Velocities,
 * forces and sleep act directly on the btRigidBody while there is one; without it, velocities are
 * stored in fields instead. onEnable and onDisable join and leave the physics world.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/PhysicsInternals.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"

namespace eng {

using detail::toBt;
using detail::toVec;

namespace {
// Null both outside the world and while kinematic, so callers need only this one check.
btRigidBody* simulated(detail::BodyState* s) {
    return s ? s->body.get() : nullptr;
}
}  // namespace

void Rigidbody::changed() {
    if (world_) world_->rebuildBody(*this);
}

void Rigidbody::setIsKinematic(bool value) {
    if (value == isKinematic_) return;
    isKinematic_ = value;
    changed();
}

void Rigidbody::setUseGravity(bool value) {
    if (value == useGravity_) return;
    useGravity_ = value;
    changed();
}

void Rigidbody::setMass(float kg) {
    // Written as a negated test so that NaN is refused along with zero and negatives; addForce
    // divides by this mass.
    if (!(kg > 0.0f)) {
        Log::warn("Rigidbody on '{}': mass must be above 0 (got {}); kept {}", name(), kg, mass_);
        return;
    }
    mass_ = kg;
    changed();
}

void Rigidbody::setDrag(float d) {
    drag_ = std::max(0.0f, d);
    changed();
}

void Rigidbody::setAngularDrag(float d) {
    angularDrag_ = std::max(0.0f, d);
    changed();
}

void Rigidbody::setFreezeRotation(bool value) {
    if (value == freezeRotation_) return;
    freezeRotation_ = value;
    // The flag is already set, so this call stores zero and stops any spin the body still has.
    if (value) setAngularVelocity(Vec3(0.0f));
    changed();
}

Vec3 Rigidbody::velocity() const {
    if (btRigidBody* b = simulated(state_)) return toVec(b->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
    velocity_ = v;
    if (btRigidBody* b = simulated(state_)) {
        b->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without waking it the new velocity would have
        // no effect.
        b->activate(true);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (btRigidBody* b = simulated(state_)) return toVec(b->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = freezeRotation_ ? Vec3(0.0f) : w;
    if (btRigidBody* b = simulated(state_)) {
        b->setAngularVelocity(toBt(angularVelocity_));
        b->activate(true);
    }
}

void Rigidbody::addForce(const Vec3& f, ForceMode mode) {
    btRigidBody* b = simulated(state_);
    if (!b) {
        // A body outside the world or kinematic takes only instant velocity changes, which it
        // keeps for when it is simulated.
        if (!isKinematic_ && mode == ForceMode::VelocityChange) velocity_ += f;
        // An impulse of 10 on a mass of 2 adds 5 to the stored velocity. Force and Acceleration
        // need a step to act over, so they are dropped here.
        if (!isKinematic_ && mode == ForceMode::Impulse) velocity_ += f / mass_;
        return;
    }
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyCentralForce(toBt(f));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by mass again: 3 on a mass of 2 becomes a force of 6, which
            // accelerates the body by 3.
            b->applyCentralForce(toBt(f * mass_));
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(toBt(f));
            break;
        case ForceMode::VelocityChange:
            b->setLinearVelocity(b->getLinearVelocity() + toBt(f));
            break;
    }
}

void Rigidbody::addTorque(const Vec3& t, ForceMode mode) {
    btRigidBody* b = simulated(state_);
    if (!b || freezeRotation_) return;
    b->activate(true);
    switch (mode) {
        case ForceMode::Force:
            b->applyTorque(toBt(t));
            break;
        case ForceMode::Acceleration:
            // Inertia times the wanted angular acceleration gives the torque, cancelling the
            // inverse inertia Bullet applies later.
            b->applyTorque(b->getInvInertiaTensorWorld().inverse() * toBt(t));
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(toBt(t));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + toBt(t));
            break;
    }
}

// Writes only the Transform; Bullet sees the new pose at the world's next sync.
void Rigidbody::movePosition(const Vec3& position) {
    transform().setPosition(position);
}

void Rigidbody::moveRotation(const Quat& rotation) {
    transform().setRotation(rotation);
}

bool Rigidbody::isSleeping() const {
    btRigidBody* b = simulated(state_);
    return b && b->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::wakeUp() {
    if (btRigidBody* b = simulated(state_)) b->activate(true);
}

void Rigidbody::sleep() {
    if (btRigidBody* b = simulated(state_)) {
        // Cleared first, so a later wake-up does not resume the old motion.
        b->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        b->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Forced because plain setActivationState is ignored in Bullet's states that disable
        // deactivation or simulation.
        b->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::onEnable() {
    Runtime* engine = Runtime::currentOrNull();
    if (!engine) {
        Log::error("Rigidbody on '{}': no engine is running, so it stays out of the physics world", name());
        return;
    }
    engine->moduleOrCreate<PhysicsWorld>().addBody(*this);
}

void Rigidbody::onDisable() {
    // Null when onEnable found no engine and the body never joined.
    if (world_) world_->removeBody(*this);
}

}  // namespace eng
