/*
 * Holds the path animators that are playing in one list, tied to the listSlot_ member of each
 * animator, and advances them on every onTweens call until shutdown empties the list.
 */
#include "platform/spline/SplineSystem.h"

#include <exception>

#include "platform/base/Log.h"
#include "platform/spline/SplineAnimate.h"

namespace eng {

SplineSystem& SplineSystem::current() {
    return Runtime::current().moduleOrCreate<SplineSystem>();
}

SplineSystem::SplineSystem() : list_(&SplineAnimate::listSlot_) {}

void SplineSystem::add(SplineAnimate& a) {
    list_.add(a);
}

void SplineSystem::remove(SplineAnimate& a) {
    list_.remove(a);
}

void SplineSystem::onTweens(float dt, float unscaledDt) {
    // Animators that start playing during the pass (from a completion callback) move next frame.
    list_.walk([&](SplineAnimate& a) {
        // Caught per animator: one that throws is logged and the walk goes on to the next.
        try {
            a.advance(dt, unscaledDt);
        } catch (const std::exception& e) {
            Log::error("path animator on '{}' failed: {}", a.name(), e.what());
        }
    });
}

void SplineSystem::onShutdown() {
    list_.clear();
}

}  // namespace eng
