/*
 * Does the plain geometry behind colliders: scaledBy returns a scaled copy with valid sizes, and
 * halfExtentsRotated measures the world-aligned box around a turned shape.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kMinSize = 1e-4f;
// Drops the sign and lifts tiny values: -2 becomes 2, and 0 becomes 1e-4.
float positive(float v) {
    return std::max(std::fabs(v), kMinSize);
}
}  // namespace

ColliderShape ColliderShape::scaledBy(const Vec3& scale) const {
    ColliderShape out = *this;
    Vec3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
    switch (kind) {
        case Kind::Box:
            out.size = Vec3(positive(size.x * s.x), positive(size.y * s.y), positive(size.z * s.z));
            break;
        case Kind::Sphere:
            out.radius = positive(radius * std::max({s.x, s.y, s.z}));
            break;
        case Kind::Capsule: {
            int a = std::clamp(axis, 0, 2);
            out.axis = a;
            float across = 0.0f;
            for (int i = 0; i < 3; ++i)
                if (i != a) across = std::max(across, s[i]);
            out.radius = positive(radius * across);
            // Total height can't be less than the two caps. Radius 0.5 and height 2 along y,
            // scaled by (3, 1, 1), give radius 1.5 and height max(2, 3) = 3, in effect a sphere.
            out.height = std::max(positive(height * s[a]), 2.0f * out.radius);
            break;
        }
    }
    return out;
}

Vec3 ColliderShape::halfExtentsRotated(const Quat& rotation) const {
    glm::mat3 r = glm::mat3_cast(rotation);
    switch (kind) {
        case Kind::Box: {
            // Sums each local half edge's absolute reach along a world axis; glm matrices index
            // column first. A unit cube turned 45 degrees about z gives about (0.707, 0.707, 0.5).
            Vec3 h = size * 0.5f;
            Vec3 out(0.0f);
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col)
                    out[row] += std::fabs(r[col][row]) * h[col];
            return out;
        }
        case Kind::Sphere:
            return Vec3(radius);
        case Kind::Capsule: {
            Vec3 axisDir = r[std::clamp(axis, 0, 2)];
            // Half the distance between the cap centres, floored at 0 for capsules shorter than
            // their caps.
            float halfSegment = std::max(0.0f, height * 0.5f - radius);
            return glm::abs(axisDir) * halfSegment + Vec3(radius);
        }
    }
    return Vec3(0.0f);
}

}  // namespace eng
