#pragma once
// AnimatorSystem: the engine module that evaluates every active, enabled Animator once per
// frame at step 7 (with the tweens), in the order the animators were enabled.
//
// Animators that slow down away from the view (AnimatorCulling::ReduceWhenAway) ask the view
// source where the scene is looked from; the render side gives it (the main camera). Without a
// source, or a view, every animator counts as in view.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/base/DenseList.h"
#include "platform/runtime/Runtime.h"

namespace eng {

class Animator;

// Where the scene is looked at from: the view volume's planes (see math::frustumPlanes) and the
// eye, with how far from it an animation is still worth watching every frame (the game's
// camera stands 17 m from the player; a goblin 22 m off is some 25 pixels tall at phone size).
struct AnimationView {
    std::array<Vec4, 6> planes{};
    Vec3 eye{0.0f};
    float reach = 22.0f;
    // A sphere at p of that radius is inside the view and within reach of the eye.
    bool sees(const Vec3& p, float radius) const;
};
// Fills the view of this frame; false when there is none (nothing looks: all count as in view).
using AnimationViewSource = bool (*)(AnimationView& view);

class AnimatorSystem final : public EngineModule {
public:
    static AnimatorSystem& current();

    // Wiring, not state: the render side names its source once, as the program starts (so no
    // reset puts it back).
    static void setViewSource(AnimationViewSource source) { viewSource_ = source; }
    // How large an animated object is taken to be when its view is judged.
    static constexpr float kAwayRadius = 1.5f;

    void add(Animator& a);
    void remove(Animator& a);
    std::size_t count() const { return list_.size(); }

    AnimatorSystem();

    void onTweens(float dt, float unscaledDt) override;
    void onShutdown() override;

private:
    DenseList<Animator> list_;
    static inline AnimationViewSource viewSource_ = nullptr;
    std::uint64_t frame_ = 0;
};

}  // namespace eng
