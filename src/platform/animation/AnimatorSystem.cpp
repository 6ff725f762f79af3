#include "platform/animation/AnimatorSystem.h"

#include <exception>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"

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

void AnimatorSystem::onTweens(float dt, float unscaledDt) {
    // Animators enabled by an event during the pass wait for the next frame.
    list_.walk([&](Animator& a) {
        try {
            a.evaluate(a.ignoreTimeScale() ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Log::error("animator on '{}' failed: {}", a.name(), e.what());
        }
    });
}

void AnimatorSystem::onShutdown() {
    list_.clear();
}

}  // namespace eng
