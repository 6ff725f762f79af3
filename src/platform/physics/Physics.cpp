/*
 * Forwards static calls to the physics world of the current engine. Each call looks the world up
 * afresh, and without an engine it logs an error and falls back to an empty result or does
 * nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/base/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Runtime.h"

namespace eng {
namespace {
PhysicsWorld* world() {
    Runtime* e = Runtime::currentOrNull();
    if (!e) {
        Log::error("physics query without a running engine");
        return nullptr;
    }
    // May create the physics module, so even a plain query can bring the world into being.
    return &e->moduleOrCreate<PhysicsWorld>();
}
}  // namespace

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           LayerMask layerMask, bool includeTriggers) {
    PhysicsWorld* w = world();
    return w ? w->raycast(origin, direction, maxDistance, layerMask, includeTriggers) : std::nullopt;
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& center, float radius, LayerMask layerMask,
                                              bool includeTriggers) {
    PhysicsWorld* w = world();
    return w ? w->overlapSphere(center, radius, layerMask, includeTriggers) : std::vector<Collider*>{};
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = world();
    // The fallback is ordinary downward gravity, so a caller always gets a usable vector.
    return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const Vec3& g) {
    if (PhysicsWorld* w = world()) w->setGravity(g);
}

void Physics::syncTransforms() {
    if (PhysicsWorld* w = world()) w->syncTransforms();
}

}  // namespace eng
