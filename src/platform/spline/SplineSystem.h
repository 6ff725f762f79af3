#pragma once
// SplineSystem: the engine module that moves every playing path animator once per frame at
// step 7 (with the tweens), in the order they started playing.
#include <cstddef>
#include <vector>

#include "platform/base/DenseList.h"
#include "platform/runtime/Runtime.h"
#include "platform/spline/SplineAnimate.h"

namespace eng {

class SplineAnimate;

class SplineSystem final : public EngineModule {
public:
    static SplineSystem& current();

    void add(SplineAnimate& a);
    void remove(SplineAnimate& a);
    // Animators moving now.
    std::size_t count() const { return list_.size(); }

    SplineSystem();

    void onTweens(float dt, float unscaledDt) override;
    void onShutdown() override;

private:
    DenseList<SplineAnimate> list_;
};

}  // namespace eng
