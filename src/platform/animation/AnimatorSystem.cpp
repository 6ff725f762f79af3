/*
 * Steps the registered animators during the tween phase. onTweens asks the view source for a
 * single view, then walks the list and tests against it those animators whose culling mode allows
 * fewer updates. Ones outside the view go through evaluateAway, the rest through evaluate.
 */
#include "platform/animation/AnimatorSystem.h"

#include <exception>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"
#include "platform/scene/Transform.h"

namespace eng {

AnimatorSystem& AnimatorSystem::current() {
    return Runtime::current().moduleOrCreate<AnimatorSystem>();
}

AnimatorSystem::AnimatorSystem() : list_(&Animator::listSlot_) {}

void AnimatorSystem::add(Animator& a) {
    list_.add(a);
}

void AnimatorSystem::remove(Animator& a) {
    list_.remove(a);
}

bool AnimationView::sees(const Vec3& p, float radius) const {
    // The radius widens both tests, so a sphere that only touches the edge is seen: with reach 22
    // and radius 1.5, a centre 23.5 away still passes.
    if (glm::distance(p, eye) > reach + radius) return false;
    // Comparing with -radius needs planes of unit normal that point inward.
    for (const Vec4& plane : planes)
        if (glm::dot(Vec3(plane), p) + plane.w < -radius) return false;
    return true;
}

void AnimatorSystem::onTweens(float dt, float unscaledDt) {
    AnimationView view;
    const bool looked = viewSource_ && viewSource_(view);
    ++frame_;
    // Animators enabled by an event during the pass wait for the next frame.
    list_.walk([&](Animator& a) {
        // Caught per animator, so one that throws doesn't end the walk for those after it.
        try {
            const float step = a.ignoreTimeScale() ? unscaledDt : dt;
            if (looked && a.culling() == AnimatorCulling::ReduceWhenAway &&
                !view.sees(a.transform().position(), kAwayRadius)) {
                // Spread over the frames: each animator's turn comes on frames of its own.
                const bool due = (frame_ + a.listSlot_.index) % Animator::kAwayFrames == 0;
                // Called on frames that aren't due as well, so no step is lost. Were kAwayFrames
                // 4, index 1 would be due on frames 3, 7 and 11.
                a.evaluateAway(step, due);
            } else {
                a.evaluate(step);
            }
        } catch (const std::exception& e) {
            Log::error("animator on '{}' failed: {}", a.name(), e.what());
        }
    });
}

void AnimatorSystem::onShutdown() {
    list_.clear();
}

}  // namespace eng
