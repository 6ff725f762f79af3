/*
 * Evaluates the spline in its local space, then carries the result into world space through the
 * object's transform.
 */
#include "platform/spline/SplineContainer.h"

#include "platform/scene/Transform.h"

namespace eng {

Vec3 SplineContainer::evaluatePosition(float t) const {
    return transform().transformPoint(spline_.evaluatePosition(t));
}

Vec3 SplineContainer::evaluateTangent(float t) const {
    const Vec3 d = transform().transformDirection(spline_.evaluateTangent(t));
    const float len = glm::length(d);
    // Dividing by a near-zero length would give a meaningless direction, so +Z stands in.
    return len > 1e-6f ? d / len : Vec3(0, 0, 1);
}

Quat SplineContainer::evaluateRotation(float t) const {
    return transform().rotation() * spline_.evaluateRotation(t);
}

}  // namespace eng
