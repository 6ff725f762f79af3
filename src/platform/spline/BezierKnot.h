#pragma once
// BezierKnot: one knot of a spline. The tangents are offsets from the knot's position in the
// spline's own space (the incoming one usually points back along the curve, the outgoing one
// forward); the rotation is the orientation an object following the spline takes at the knot.
#include "platform/base/Math.h"

namespace eng {

struct BezierKnot {
    Vec3 position{0.0f};
    Vec3 tangentIn{0.0f};
    Vec3 tangentOut{0.0f};
    Quat rotation = math::identity();

    BezierKnot() = default;
    explicit BezierKnot(const Vec3& p, const Vec3& in = Vec3(0.0f), const Vec3& out = Vec3(0.0f),
                        const Quat& r = math::identity())
        : position(p), tangentIn(in), tangentOut(out), rotation(r) {}
};

// How a knot's tangents are kept.
enum class TangentMode {
    // The tangents stay as given (zero tangents give straight legs between knots).
    Broken,
    // Worked out from the neighbours whenever a knot changes, so the curve passes smoothly
    // through the knot: the outgoing tangent is a sixth of the way from the previous knot to
    // the next (a third of the way to the neighbour at an end), the incoming one its opposite.
    AutoSmooth,
};

}  // namespace eng
