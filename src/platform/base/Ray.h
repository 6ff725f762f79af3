#pragma once
// A half line: origin and unit direction.
#include "platform/base/Math.h"

namespace eng {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};
    Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
