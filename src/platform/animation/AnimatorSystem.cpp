#include "platform/animation/AnimatorSystem.h"

#include <exception>

#include "platform/animation/Animator.h"
#include "platform/base/Log.h"

namespace eng {

AnimatorSystem& AnimatorSystem::current() {
    return Runtime::current().moduleOrCreate<AnimatorSystem>();
}

void AnimatorSystem::add(Animator& a) {
    if (a.system_) return;
    a.system_ = this;
    a.systemIndex_ = list_.size();
    list_.push_back(&a);
    ++live_;
}

void AnimatorSystem::remove(Animator& a) {
    if (a.system_ != this) return;
    list_[a.systemIndex_] = nullptr;
    a.system_ = nullptr;
    --live_;
    needsCompact_ = true;
    if (!inPass_) compact();
}

void AnimatorSystem::compact() {
    std::size_t out = 0;
    for (Animator* a : list_) {
        if (!a) continue;
        a->systemIndex_ = out;
        list_[out++] = a;
    }
    list_.resize(out);
    needsCompact_ = false;
}

void AnimatorSystem::onTweens(float dt, float unscaledDt) {
    inPass_ = true;
    // Animators enabled by an event during the pass wait for the next frame.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = list_[i];
        if (!a) continue;
        try {
            a->evaluate(a->ignoreTimeScale() ? unscaledDt : dt);
        } catch (const std::exception& e) {
            Log::error("animator on '{}' failed: {}", a->name(), e.what());
        }
    }
    inPass_ = false;
    if (needsCompact_) compact();
}

void AnimatorSystem::onShutdown() {
    for (Animator* a : list_)
        if (a) a->system_ = nullptr;
    list_.clear();
    live_ = 0;
}

}  // namespace eng
