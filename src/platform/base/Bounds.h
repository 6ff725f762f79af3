#pragma once
// Axis-aligned box, used for mesh bounds, renderer world bounds and culling.
#include "platform/base/Math.h"

namespace eng {

struct Bounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    static Bounds fromCenterSize(const Vec3& center, const Vec3& size) {
        return Bounds{center - size * 0.5f, center + size * 0.5f};
    }

    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    Vec3 extents() const { return (max - min) * 0.5f; }

    void encapsulate(const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    bool contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
    bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    // The box that holds this one after the transform (the eight corners, done the cheap way).
    Bounds transformed(const Mat4& m) const;
};

}  // namespace eng
