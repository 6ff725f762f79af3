#include "platform/sdl/StickFilter.h"

#include <algorithm>

namespace eng {

Vec2 StickFilter::fromRaw(int rawX, int rawY, float deadZone) {
    // -32768 would overshoot -1 by a hair; clamp rather than special-case it.
    Vec2 v(std::clamp(static_cast<float>(rawX) / 32767.0f, -1.0f, 1.0f),
           std::clamp(-static_cast<float>(rawY) / 32767.0f, -1.0f, 1.0f));
    if (glm::length(v) <= deadZone) return Vec2(0.0f);
    return v;
}

}  // namespace eng
