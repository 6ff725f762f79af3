#pragma once
// AnimatorSystem: the engine module that evaluates every active, enabled Animator once per
// frame at step 7 (with the tweens), in the order the animators were enabled.
#include <cstddef>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/base/DenseList.h"
#include "platform/runtime/Runtime.h"

namespace eng {

class Animator;

class AnimatorSystem final : public EngineModule {
public:
    static AnimatorSystem& current();

    void add(Animator& a);
    void remove(Animator& a);
    std::size_t count() const { return list_.size(); }

    AnimatorSystem();

    void onTweens(float dt, float unscaledDt) override;
    void onShutdown() override;

private:
    DenseList<Animator> list_;
};

}  // namespace eng
