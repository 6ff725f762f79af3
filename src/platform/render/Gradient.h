#pragma once
// Gradient: a colour ramp over [0, 1] made of colour keys and alpha keys, evaluated
// separately and joined into one RGBA value. Times outside [0, 1] are clamped.
#include <initializer_list>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

struct GradientColorKey {
    Vec4 color{1.0f};  // alpha is ignored: alpha comes from the alpha keys
    float time = 0.0f;
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
};

enum class GradientMode {
    Blend,  // linear between neighbouring keys
    Fixed,  // the value of the first key at or after t (steps)
};

class Gradient {
public:
    // White and opaque everywhere.
    Gradient();

    // Keys may come in any order; they are kept sorted by time (stable for equal times). The
    // keys are copied into the lists the gradient already has: setting a gradient again with as
    // many keys (a goblin coloured as it comes out of the pool) allocates nothing.
    void setKeys(std::initializer_list<GradientColorKey> colorKeys,
                 std::initializer_list<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }

    GradientMode mode() const { return mode_; }
    void setMode(GradientMode m) { mode_ = m; }

    Vec4 evaluate(float t) const;

    // A two-key ramp from `a` at 0 to `b` at 1 (alpha from the colours).
    static Gradient twoColor(const Vec4& a, const Vec4& b);

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

}  // namespace eng
