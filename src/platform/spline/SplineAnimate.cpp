/*
 * Moves an object along a container's spline while it is registered with SplineSystem. play() and
 * onEnable() join the system's list, pause(), onDisable() and the destructor leave it, and
 * playing_ remembers across a disable that the run should go on. advance() adds the frame time,
 * eases the progress and passes it to apply(), which writes the transform.
 */
#include "platform/spline/SplineAnimate.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/spline/SplineContainer.h"
#include "platform/spline/SplineSystem.h"
#include "platform/time/Time.h"

namespace eng {
SplineAnimate::~SplineAnimate() {
    leave();
}

SplineContainer* SplineAnimate::container() const {
    return container_.get();
}

void SplineAnimate::setContainer(SplineContainer* c) {
    container_ = c;
}

Channel<>& SplineAnimate::completed() {
    if (!completed_) completed_ = std::make_unique<Channel<>>();
    return *completed_;
}

void SplineAnimate::setDuration(float seconds) {
    duration_ = (std::isfinite(seconds) && seconds > 0.0f) ? seconds : 0.0f;
}

void SplineAnimate::restart(bool autoplay) {
    elapsed_ = 0.0;
    if (container_) apply(0.0f);
    if (autoplay)
        play();
    else
        pause();
}

void SplineAnimate::play() {
    playing_ = true;
    // An inactive animator only notes that it plays; onEnable() joins the list later.
    if (isActiveAndEnabled()) join();
}

void SplineAnimate::pause() {
    playing_ = false;
    leave();
}

float SplineAnimate::normalizedTime() const {
    // No ratio exists for a zero duration: a run waiting for its first pass reads 0, a finished or
    // paused one 1.
    if (duration_ <= 0.0f) return elapsed_ > 0.0 || !playing_ ? 1.0f : 0.0f;
    const double k = elapsed_ / duration_;
    return k < 1.0 ? static_cast<float>(k) : 1.0f;
}

void SplineAnimate::setNormalizedTime(float t) {
    t = std::isfinite(t) ? (t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t)) : 0.0f;
    elapsed_ = static_cast<double>(t) * duration_;
    apply(evaluateEase(ease_, t));
}

void SplineAnimate::onEnable() {
    if (playing_) join();
}

void SplineAnimate::onDisable() {
    leave();
}

void SplineAnimate::join() {
    if (!listSlot_.list) SplineSystem::current().add(*this);
}

void SplineAnimate::leave() {
    if (listSlot_.list) listSlot_.list->remove(*this);
}

void SplineAnimate::apply(float t) {
    SplineContainer* c = container_.get();
    if (!c) return;
    Transform& tr = transform();
    tr.setPosition(c->evaluatePosition(t));
    if (alignment_ == Alignment::SplineElement) tr.setRotation(c->evaluateRotation(t));
}

void SplineAnimate::advance(float dt, float unscaledDt) {
    if (!container_) {
        if (!warnedNoContainer_) {
            warnedNoContainer_ = true;
            Log::warn("path animator on '{}' has no spline to follow; it stops", gameObject().name());
        }
        pause();
        return;
    }
    elapsed_ += ignoreTimeScale_ ? unscaledDt : dt;
    const bool done = duration_ <= 0.0f || elapsed_ >= duration_ - Time::kEndEpsilon;
    if (done) elapsed_ = duration_;
    // At the end the ease is bypassed, so the object lands exactly at t = 1.
    apply(done ? 1.0f : evaluateEase(ease_, static_cast<float>(elapsed_ / duration_)));
    if (!done) return;
    // Pausing comes before raising, so a listener that calls restart(true) has its new run left
    // playing.
    pause();
    if (completed_) completed_->raise();
}

}  // namespace eng
