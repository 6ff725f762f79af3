#pragma once
// Smooth 2D noise with values in [0, 1] (Perlin gradient noise, 0.5 at whole-number points).
namespace eng {

class Noise {
public:
    static float perlin(float x, float y);
};

}  // namespace eng
