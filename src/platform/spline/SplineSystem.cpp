#include "platform/spline/SplineSystem.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/spline/SplineAnimate.h"

namespace eng {

SplineSystem& SplineSystem::current() {
    return Runtime::current().moduleOrCreate<SplineSystem>();
}

void SplineSystem::add(SplineAnimate& a) {
    if (a.system_) return;
    a.system_ = this;
    a.systemIndex_ = list_.size();
    list_.push_back(&a);
    ++live_;
}

void SplineSystem::remove(SplineAnimate& a) {
    if (a.system_ != this) return;
    list_[a.systemIndex_] = nullptr;
    a.system_ = nullptr;
    --live_;
    needsCompact_ = true;
    if (!inPass_) compact();
}

void SplineSystem::compact() {
    std::size_t out = 0;
    for (SplineAnimate* a : list_) {
        if (!a) continue;
        a->systemIndex_ = out;
        list_[out++] = a;
    }
    list_.resize(out);
    needsCompact_ = false;
}

void SplineSystem::onTweens(float dt, float unscaledDt) {
    inPass_ = true;
    // Animators that start playing during the pass (from a completion callback) move next frame.
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
        SplineAnimate* a = list_[i];
        if (!a) continue;
        try {
            a->advance(dt, unscaledDt);
        } catch (const std::exception& e) {
            Log::error("path animator on '{}' failed: {}", a->name(), e.what());
        }
    }
    inPass_ = false;
    if (needsCompact_) compact();
}

void SplineSystem::onShutdown() {
    for (SplineAnimate* a : list_)
        if (a) a->system_ = nullptr;
    list_.clear();
    live_ = 0;
}

}  // namespace eng
