#pragma once
// The engine's random numbers: one seeded generator for the whole run (--seed), so a
// headless run with the same seed and inputs plays out the same.
#include <cstdint>

#include "platform/base/Math.h"

namespace eng {

class Random {
public:
    static void seed(std::uint64_t seed);
    // Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float range(float min, float max);
    // Uniform in [0, 1].
    static float value();
    // Uniform point inside the unit circle.
    static Vec2 insideUnitCircle();
    // Uniform point inside the unit sphere.
    static Vec3 insideUnitSphere();
};

}  // namespace eng
