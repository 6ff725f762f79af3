#include "bot/GroundBox.h"

#include <algorithm>
#include <cmath>

namespace bot {

GroundBox GroundBox::aligned(Vec2 min, Vec2 max) {
    GroundBox b;
    b.centre = (min + max) * 0.5f;
    b.half = glm::abs(max - min) * 0.5f;
    return b;
}

GroundBox GroundBox::turned(Vec2 centre, Vec2 size, float yawDegrees) {
    const float a = yawDegrees * eng::math::kDeg2Rad;
    GroundBox b;
    b.centre = centre;
    // The engine's yaw turns +z toward +x: x goes to (cos, -sin), z to (sin, cos) in (x, z).
    b.axisU = Vec2(std::cos(a), -std::sin(a));
    b.axisV = Vec2(std::sin(a), std::cos(a));
    b.half = glm::abs(size) * 0.5f;
    return b;
}

GroundBox GroundBox::grown(float by) const {
    GroundBox b = *this;
    b.half = glm::max(half + Vec2(by), Vec2(0.0f));
    return b;
}

Vec2 GroundBox::toLocal(Vec2 p) const {
    const Vec2 d = p - centre;
    return Vec2(glm::dot(d, axisU), glm::dot(d, axisV));
}

Vec2 GroundBox::toWorld(Vec2 local) const {
    return centre + axisU * local.x + axisV * local.y;
}

bool GroundBox::contains(Vec2 p) const {
    const Vec2 l = toLocal(p);
    return std::abs(l.x) <= half.x && std::abs(l.y) <= half.y;
}

// The slab test in the box's own axes: the part of the segment inside both slabs is not empty.
bool GroundBox::hitBy(Vec2 a, Vec2 b) const {
    const Vec2 la = toLocal(a), lb = toLocal(b);
    const Vec2 d = lb - la;
    float t0 = 0.0f, t1 = 1.0f;
    for (int k = 0; k < 2; ++k) {
        const float h = half[k];
        if (std::abs(d[k]) < 1e-9f) {
            if (std::abs(la[k]) > h) return false;
            continue;
        }
        float enter = (-h - la[k]) / d[k];
        float leave = (h - la[k]) / d[k];
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    return true;
}

Vec2 GroundBox::nearestPoint(Vec2 p) const {
    const Vec2 l = toLocal(p);
    return toWorld(Vec2(std::clamp(l.x, -half.x, half.x), std::clamp(l.y, -half.y, half.y)));
}

}  // namespace bot
