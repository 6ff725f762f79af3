#pragma once
// A formation: an ordered list of points, offsets from the army's own position, one per unit.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class FormationBase : public Component {
public:
    float _noise = 0.0f;  // noise frequency, 0..1
    float Spread = 1.0f;  // every point is multiplied by it

    virtual std::vector<Vec3> EvaluatePoints() = 0;

    // (n, 0, n) with n the 2D Perlin noise at (x, z) scaled by the frequency.
    Vec3 GetNoise(const Vec3& pos) const;
    void SPREAD(float value) { Spread = value; }
};

}  // namespace game
