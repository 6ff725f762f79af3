#include "platform/base/Noise.h"

#include <stb_perlin.h>

#include <algorithm>

namespace eng {

float Noise::perlin(float x, float y) {
    // stb gives roughly [-1, 1]; map to [0, 1] and clamp the rare overshoot.
    float v = stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
    return std::clamp(0.5f + 0.5f * v, 0.0f, 1.0f);
}

}  // namespace eng
