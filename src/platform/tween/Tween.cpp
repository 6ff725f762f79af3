/*
 * Sends handle calls through one gate: lock the record, check that it still carries this handle's
 * id and has not ended, then act on it or do nothing. Setters only store values, which the record
 * reads when it next advances.
 */
#include "platform/tween/Tween.h"

#include "platform/scene/GameObject.h"

namespace eng {

std::shared_ptr<TweenState> Tween::record() const {
    // The lock keeps the record alive during the call; the id tells this tween from a later one in
    // the same record.
    auto s = state_.lock();
    return (s && s->id == id_) ? s : nullptr;
}

std::shared_ptr<TweenState> Tween::live() const {
    auto s = record();
    return (s && !s->ended()) ? s : nullptr;
}

bool Tween::isActive() const {
    auto s = live();
    // A tween whose object is gone counts as inactive even before a pass marks it killed.
    return s && s->attached();
}

void Tween::cancel() {
    // Only marks the record; the TweenSystem removes it later.
    if (auto s = live()) s->killed = true;
}

void Tween::complete() {
    if (auto s = live()) s->finishNow();
}

Tween& Tween::setEase(Ease ease) {
    if (auto s = live()) s->ease = ease == Ease::Unset ? Ease::Linear : ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto s = live()) s->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int plays, LoopMode mode) {
    if (auto s = live()) {
        s->loops = plays < 0 ? -1 : (plays == 0 ? 1 : plays);
        s->loopMode = mode;
    }
    return *this;
}

Tween& Tween::pingPong(int roundTrips) {
    return setLoops(roundTrips < 0 ? -1 : 2 * roundTrips, LoopMode::Yoyo);
}

Tween& Tween::setIgnoreTimeScale(bool ignore) {
    if (auto s = live()) s->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::setOwner(const Component& owner) {
    if (auto s = live()) {
        // Token and pointer are set together: attached checks the token before it uses the
        // pointer.
        s->ownerToken = owner.lifeToken();
        s->ownerObject = &owner.gameObject();
    }
    return *this;
}

Tween& Tween::setOwner(const GameObject& owner) {
    if (auto s = live()) {
        s->ownerToken = owner.lifeToken();
        s->ownerObject = &owner;
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (auto s = live()) s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::onLoop(std::function<void()> fn) {
    if (auto s = live()) s->onLoop = std::move(fn);
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto s = live()) s->onComplete = std::move(fn);
    return *this;
}

float Tween::duration() const {
    // Still answers after the tween ends, until its record is recycled.
    auto s = record();
    return s ? s->duration : 0.0f;
}

}  // namespace eng
