#pragma once
// SplineSystem: the engine module that moves every playing path animator once per frame at
// step 7 (with the tweens), in the order they started playing.
#include <cstddef>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace eng {

class SplineAnimate;

class SplineSystem final : public EngineModule {
public:
    static SplineSystem& current();

    void add(SplineAnimate& a);
    void remove(SplineAnimate& a);
    // Animators moving now.
    std::size_t count() const { return live_; }

    void onTweens(float dt, float unscaledDt) override;
    void onShutdown() override;

private:
    void compact();
    std::vector<SplineAnimate*> list_;  // removed entries are nulled, then compacted after the pass
    std::size_t live_ = 0;
    bool inPass_ = false;
    bool needsCompact_ = false;
};

}  // namespace eng
