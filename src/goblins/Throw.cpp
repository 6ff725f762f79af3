/*
 * Each enabling makes the body dynamic and pushes it by a random amount along x and z; meeting a
 * collider tagged Ground makes it kinematic again.
 */
#include "goblins/Throw.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void Throw::start() {
    if (!_rb)
        eng::Log::error("Throw on '{}' has no _rb; the body is neither thrown nor stopped",
                        gameObject().name());
}

void Throw::onEnable() {
    if (!_rb) return;
    // Must come before the velocity, since a kinematic body does not take one.
    _rb->setIsKinematic(false);
    const float a = static_cast<float>(eng::Random::range(0, 3));
    const float b = static_cast<float>(eng::Random::range(0, 3));
    _rb->setVelocity(Vec3(a, 0.0f, b));
}

void Throw::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Ground")) StopPhysic();
}

void Throw::StopPhysic() {
    if (_rb) _rb->setIsKinematic(true);
}

}  // namespace game
