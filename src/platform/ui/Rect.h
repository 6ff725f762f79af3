#pragma once
// An axis-aligned 2D rectangle: position of its lower-left corner and its size.
#include <algorithm>

#include "platform/base/Math.h"

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static Rect fromMinMax(const Vec2& mn, const Vec2& mx) {
        return Rect{mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
    }

    Vec2 min() const { return Vec2(x, y); }
    Vec2 max() const { return Vec2(x + width, y + height); }
    Vec2 center() const { return Vec2(x + width * 0.5f, y + height * 0.5f); }
    Vec2 size() const { return Vec2(width, height); }
    bool contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    // The overlap (zero-sized when they do not overlap).
    Rect intersect(const Rect& o) const {
        Vec2 mn = glm::max(min(), o.min());
        Vec2 mx = glm::max(mn, glm::min(max(), o.max()));
        return fromMinMax(mn, mx);
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace eng
