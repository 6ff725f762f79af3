#pragma once
// AnimatorSystem: the engine module that evaluates every active, enabled Animator once per
// frame at step 7 (with the tweens), in the order the animators were enabled.
#include <cstddef>
#include <vector>

#include "platform/runtime/Runtime.h"

namespace eng {

class Animator;

class AnimatorSystem final : public EngineModule {
public:
    static AnimatorSystem& current();

    void add(Animator& a);
    void remove(Animator& a);
    std::size_t count() const { return live_; }

    void onTweens(float dt, float unscaledDt) override;
    void onShutdown() override;

private:
    std::vector<Animator*> list_;  // removed entries are nulled, then compacted after the pass
    std::size_t live_ = 0;
    bool inPass_ = false;
    bool needsCompact_ = false;
    void compact();
};

}  // namespace eng
