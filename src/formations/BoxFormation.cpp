#include "formations/BoxFormation.h"

namespace game {

std::vector<Vec3> BoxFormation::EvaluatePoints() {
    std::vector<Vec3> out;
    const int w = _unitWidth, d = _unitDepth;
    if (w <= 0 || d <= 0) return out;
    out.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(d));
    // The grid is offset by half its size, so it is not centred on the army (W = 5 spans -2.5 .. 1.5).
    const Vec3 m(w * 0.5f, 0.0f, d * 0.5f);
    for (int x = 0; x < w; ++x) {
        for (int z = 0; z < d; ++z) {
            if (_hollow && x != 0 && x != w - 1 && z != 0 && z != d - 1) continue;
            float s = (z % 2 == 1) ? _nthOffset : 0.0f;
            Vec3 p = Vec3(x + s, 0.0f, static_cast<float>(z)) - m;
            p += GetNoise(p);
            p *= Spread;
            out.push_back(p);
        }
    }
    return out;
}

}  // namespace game
