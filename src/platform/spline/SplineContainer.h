#pragma once
// SplineContainer: a spline placed in the world by its object's transform. The knots are in the
// container's local space, so a container parented under a moving object carries its whole
// path along with it.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/spline/Spline.h"

namespace eng {

class SplineContainer final : public Component {
public:
    Spline& spline() { return spline_; }
    const Spline& spline() const { return spline_; }

    // World-space evaluation by normalised length t in [0, 1].
    Vec3 evaluatePosition(float t) const;
    Vec3 evaluateTangent(float t) const;
    Quat evaluateRotation(float t) const;

private:
    Spline spline_;
};

}  // namespace eng
