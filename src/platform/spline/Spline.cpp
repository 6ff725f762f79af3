/*
 * Keeps the knots and their tangent modes in two parallel lists and evaluates the curve through
 * them. An edit changes the lists, refreshes the smooth tangents around the edited knot and calls
 * changed(), which marks the length table stale. A query clamps t, has locate() turn it into a
 * segment and curve parameter, and computes from that segment's two knots; locate() goes through
 * length(), which rebuilds a stale table first. Const queries can therefore write to the table,
 * which matters when threads share a spline.
 */
#include "platform/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace eng {
namespace {

// t in [0, 1]; anything else (NaN included) is pulled to the nearest end.
float clampT(float t) {
    // Written as a negation so that NaN, which fails the comparison, takes this branch.
    if (!(t > 0.0f)) return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

}  // namespace

const BezierKnot& Spline::knot(int index) const {
    if (index < 0 || index >= count()) throw std::out_of_range("spline knot index out of range");
    return knots_[static_cast<std::size_t>(index)];
}

TangentMode Spline::tangentMode(int index) const {
    if (index < 0 || index >= count()) throw std::out_of_range("spline knot index out of range");
    return modes_[static_cast<std::size_t>(index)];
}

void Spline::add(const BezierKnot& knot, TangentMode mode) {
    knots_.push_back(knot);
    modes_.push_back(mode);
    // The former last knot may now be an inner one, so its smooth tangents are worked out again as
    // well.
    smoothAround(count() - 1);
    changed();
}

void Spline::setKnot(int index, const BezierKnot& knot) {
    if (index < 0 || index >= count()) throw std::out_of_range("spline knot index out of range");
    // In AutoSmooth mode the tangents given here are overwritten in the next step; in Broken mode
    // they last.
    knots_[static_cast<std::size_t>(index)] = knot;
    smoothAround(index);
    changed();
}

void Spline::setTangentMode(int index, TangentMode mode) {
    if (index < 0 || index >= count()) throw std::out_of_range("spline knot index out of range");
    modes_[static_cast<std::size_t>(index)] = mode;
    smoothAround(index);
    changed();
}

void Spline::removeAt(int index) {
    if (index < 0 || index >= count()) throw std::out_of_range("spline knot index out of range");
    knots_.erase(knots_.begin() + index);
    modes_.erase(modes_.begin() + index);
    // After the erase, index names the knot that followed the removed one. Both sides have a new
    // neighbour; at either end one of the sides is missing.
    if (index > 0) smoothAround(index - 1);
    if (index < count()) smoothAround(index);
    changed();
}

void Spline::clear() {
    knots_.clear();
    modes_.clear();
    changed();
}

void Spline::changed() {
    ++version_;
    tableDirty_ = true;
}

void Spline::smooth(int i) {
    BezierKnot& k = knots_[static_cast<std::size_t>(i)];
    const int n = count();
    auto pos = [this](int j) { return knots_[static_cast<std::size_t>(j)].position; };
    if (n == 1) {
        k.tangentIn = k.tangentOut = Vec3(0.0f);
    } else if (i == 0) {
        k.tangentOut = (pos(1) - pos(0)) / 3.0f;
        k.tangentIn = -k.tangentOut;
    } else if (i == n - 1) {
        k.tangentIn = (pos(n - 2) - pos(n - 1)) / 3.0f;
        k.tangentOut = -k.tangentIn;
    } else {
        // With the previous knot at x = 0 and the next at x = 12, the outgoing tangent is 2. Only
        // positions are read, so the order in which neighbours are smoothed does not matter.
        k.tangentOut = (pos(i + 1) - pos(i - 1)) / 6.0f;
        k.tangentIn = -k.tangentOut;
    }
}

// A knot's move changes the smooth tangents of its neighbours too.
void Spline::smoothAround(int index) {
    for (int j = index - 1; j <= index + 1; ++j)
        if (j >= 0 && j < count() && modes_[static_cast<std::size_t>(j)] == TangentMode::AutoSmooth)
            smooth(j);
}

// The caller has to keep segment between 0 and count() - 2. u = 0 gives the segment's first knot
// and u = 1 its second.
Vec3 Spline::segmentPoint(int segment, float u) const {
    const BezierKnot& a = knots_[static_cast<std::size_t>(segment)];
    const BezierKnot& b = knots_[static_cast<std::size_t>(segment + 1)];
    const Vec3 p0 = a.position, p1 = a.position + a.tangentOut, p2 = b.position + b.tangentIn,
               p3 = b.position;
    const float v = 1.0f - u;
    return v * v * v * p0 + 3.0f * v * v * u * p1 + 3.0f * v * u * u * p2 + u * u * u * p3;
}

void Spline::rebuildTable() const {
    table_.clear();
    // Cleared before the early return, so that a spline with fewer than two knots keeps its empty
    // table, which length() reads as 0, without a rebuild at each call.
    tableDirty_ = false;
    const int segments = count() - 1;
    if (segments < 1) return;
    table_.reserve(static_cast<std::size_t>(segments * kSamplesPerSegment + 1));
    table_.push_back({0.0f, 0, 0.0f});
    Vec3 last = knots_[0].position;
    float distance = 0.0f;
    for (int s = 0; s < segments; ++s)
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(kSamplesPerSegment);
            const Vec3 p = segmentPoint(s, u);
            // Straight chords between samples stand in for the arc, so the total falls slightly
            // short on bends.
            distance += glm::length(p - last);
            last = p;
            table_.push_back({distance, s, u});
        }
}

float Spline::length() const {
    if (tableDirty_) rebuildTable();
    return table_.empty() ? 0.0f : table_.back().distance;
}

void Spline::locate(float t, int& segment, float& u) const {
    const int segments = count() - 1;
    const float total = length();
    if (total <= 0.0f) {
        // Every knot in one spot: spread t evenly over the segments.
        const float x = t * static_cast<float>(segments);
        // t = 0.5 over 3 segments gives x = 1.5, so segment 1 at u = 0.5. t = 1 gives x = 3, which
        // min() brings back to segment 2 with u = 1.
        segment = std::min(static_cast<int>(x), segments - 1);
        u = x - static_cast<float>(segment);
        return;
    }
    const float d = t * total;
    auto it = std::lower_bound(table_.begin(), table_.end(), d,
                               [](const Sample& s, float value) { return s.distance < value; });
    if (it == table_.begin()) {
        segment = 0;
        u = 0.0f;
        return;
    }
    if (it == table_.end()) it = table_.end() - 1;
    const Sample& b = *it;
    const Sample& a = *(it - 1);
    // The sample before a segment's first one ends the previous segment: read it as u = 0 here.
    const float au = a.segment == b.segment ? a.u : 0.0f;
    const float span = b.distance - a.distance;
    // If a is at 4, b at 5 and d is 4.25, f is 0.25 and u lies a quarter of the way from au to
    // b.u.
    const float f = span > 0.0f ? (d - a.distance) / span : 1.0f;
    segment = b.segment;
    u = au + (b.u - au) * std::clamp(f, 0.0f, 1.0f);
}

Vec3 Spline::evaluatePosition(float t) const {
    if (knots_.empty()) return Vec3(0.0f);
    if (count() == 1) return knots_[0].position;
    int segment = 0;
    float u = 0.0f;
    locate(clampT(t), segment, u);
    return segmentPoint(segment, u);
}

Vec3 Spline::evaluateTangent(float t) const {
    if (count() < 2) return Vec3(0, 0, 1);
    int segment = 0;
    float u = 0.0f;
    locate(clampT(t), segment, u);
    const BezierKnot& a = knots_[static_cast<std::size_t>(segment)];
    const BezierKnot& b = knots_[static_cast<std::size_t>(segment + 1)];
    const Vec3 p0 = a.position, p1 = a.position + a.tangentOut, p2 = b.position + b.tangentIn,
               p3 = b.position;
    const float v = 1.0f - u;
    Vec3 d = 3.0f * v * v * (p1 - p0) + 6.0f * v * u * (p2 - p1) + 3.0f * u * u * (p3 - p2);
    // A zero tangent at an end (zero handles): the chord says where the curve goes.
    if (glm::dot(d, d) < 1e-12f) d = p3 - p0;
    const float len = glm::length(d);
    return len > 1e-6f ? d / len : Vec3(0, 0, 1);
}

Quat Spline::evaluateRotation(float t) const {
    if (knots_.empty()) return math::identity();
    if (count() == 1) return knots_[0].rotation;
    int segment = 0;
    float u = 0.0f;
    locate(clampT(t), segment, u);
    // u is the curve parameter, so the turn follows it and not the distance covered within the
    // segment.
    return glm::slerp(knots_[static_cast<std::size_t>(segment)].rotation,
                      knots_[static_cast<std::size_t>(segment + 1)].rotation, u);
}

}  // namespace eng
