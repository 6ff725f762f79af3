#pragma once
// Spline: an open chain of cubic Bézier segments through a list of knots, evaluated by
// normalised length: t = 0 is the first knot, t = 1 the last, and equal steps of t cover equal
// distances along the curve (an arc-length table, rebuilt lazily after a change, maps t to the
// segment and its curve parameter). Positions are in the spline's own space; SplineContainer
// puts a spline in the world.
//
//   Spline s;
//   s.add(BezierKnot(Vec3(0, 0, 0)));
//   s.add(BezierKnot(Vec3(1, 2, 1)));
//   s.add(BezierKnot(Vec3(2, 0, 2)));
//   Vec3 half = s.evaluatePosition(0.5f);  // half the curve's length from the first knot
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/spline/BezierKnot.h"

namespace eng {

class Spline {
public:
    // Samples per segment of the arc-length table.
    static constexpr int kSamplesPerSegment = 24;

    Spline() = default;

    int count() const { return static_cast<int>(knots_.size()); }
    bool empty() const { return knots_.empty(); }
    const BezierKnot& knot(int index) const;
    TangentMode tangentMode(int index) const;
    const std::vector<BezierKnot>& knots() const { return knots_; }

    // Appends a knot. New knots smooth their tangents unless told to keep them (Broken).
    void add(const BezierKnot& knot, TangentMode mode = TangentMode::AutoSmooth);
    void setKnot(int index, const BezierKnot& knot);
    void setTangentMode(int index, TangentMode mode);
    void removeAt(int index);
    void clear();

    // Bumped by every change; SplineContainer and the animator read it to notice edits.
    std::uint32_t version() const { return version_; }

    // Length of the curve in its own units.
    float length() const;

    // By normalised length t (clamped to [0, 1]). An empty spline gives the origin and no
    // turn; a single knot gives that knot.
    Vec3 evaluatePosition(float t) const;
    // Direction of travel at t (unit length; +z when the curve has no direction there).
    Vec3 evaluateTangent(float t) const;
    // The knots' rotations blended along each segment.
    Quat evaluateRotation(float t) const;

    // Point on segment `segment` (knot segment to knot segment + 1) at curve parameter u.
    Vec3 segmentPoint(int segment, float u) const;

private:
    struct Sample {
        float distance;  // from the first knot
        int segment;
        float u;
    };
    // Finds the segment and curve parameter at normalised length t.
    void locate(float t, int& segment, float& u) const;
    void smooth(int index);
    void smoothAround(int index);
    void changed();
    void rebuildTable() const;

    std::vector<BezierKnot> knots_;
    std::vector<TangentMode> modes_;
    std::uint32_t version_ = 0;
    mutable std::vector<Sample> table_;
    mutable bool tableDirty_ = true;
};

}  // namespace eng
