#pragma once
// Scene queries and world settings of the running engine's physics world. Queries see every
// collider at its transform's current pose, including objects moved since the last fixed step.
#include <limits>
#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ray.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

class Collider;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Nearest collider hit by the ray within maxDistance whose object's layer is in the mask.
    // Rays that start inside a collider do not hit it.
    static std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = kInfinity,
                                             LayerMask layerMask = LayerMask::defaultRaycastLayers(),
                                             bool includeTriggers = true);
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                             LayerMask layerMask = LayerMask::defaultRaycastLayers(),
                                             bool includeTriggers = true) {
        return raycast(ray.origin, ray.direction, maxDistance, layerMask, includeTriggers);
    }
    // Every collider touching the sphere, in creation order.
    static std::vector<Collider*> overlapSphere(const Vec3& center, float radius,
                                                LayerMask layerMask = LayerMask::all(),
                                                bool includeTriggers = true);

    static Vec3 gravity();
    static void setGravity(const Vec3& g);
    // Brings the physics world up to date with every transform now (queries do this anyway).
    static void syncTransforms();
};

}  // namespace eng
