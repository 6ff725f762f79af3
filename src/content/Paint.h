#pragma once
// Painting pictures in code: signed distances of simple shapes (negative inside, in pixels) and
// how to lay one colour over another by a shape's coverage of a pixel. The store's icons and
// the skins' pictures are painted with these.
#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/base/Math.h"

namespace content::paint {
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

inline float sdCircle(Vec2 p, Vec2 c, float r) {
    return glm::length(p - c) - r;
}
inline float sdRoundBox(Vec2 p, Vec2 c, Vec2 half, float r) {
    Vec2 q = glm::abs(p - c) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
// A triangle (either winding): the largest edge-line distance, negative inside.
inline float sdTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 0.0f) std::swap(b, c);
    float d = -1e9f;
    const Vec2 pts[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        Vec2 e = glm::normalize(pts[(i + 1) % 3] - pts[i]);
        d = std::max(d, glm::dot(p - pts[i], Vec2(e.y, -e.x)));
    }
    return d;
}
// A stroke of width 2r from a to b with round ends.
inline float sdSegment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - a - ab * t) - r;
}
// An ellipse of half sizes `half` (a close estimate, good enough to paint with).
inline float sdEllipse(Vec2 p, Vec2 c, Vec2 half) {
    const Vec2 q = (p - c) / half;
    const float k = glm::length(q);
    return (k - 1.0f) * std::min(half.x, half.y);
}
inline float coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}
inline Vec4 over(const Vec4& under, const Vec3& rgb, float cov) {
    float a = cov + under.w * (1.0f - cov);
    if (a <= 1e-6f) return Vec4(0.0f);
    return Vec4((rgb * cov + Vec3(under) * under.w * (1.0f - cov)) / a, a);
}

}  // namespace content::paint
