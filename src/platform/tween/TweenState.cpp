#include "platform/tween/TweenState.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace eng {
namespace {
bool objectAlive(const std::shared_ptr<LifeToken>& token, const GameObject* go) {
    if (!token->alive()) return false;
    // A destroy requested this frame takes effect at the end of it: the tween stops now, so
    // no callback runs against an object that is on its way out.
    return !go || !go->isBeingDestroyed();
}

// Runs the callback moved out of its slot (a move, where a copy could allocate), so that it may
// replace itself (or its tween's other callbacks) safely; unless it did, it goes back afterwards.
void runCallback(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}
}  // namespace

bool TweenState::attached() const {
    if (targetToken && !objectAlive(targetToken, targetObject)) return false;
    if (ownerToken && !objectAlive(ownerToken, ownerObject)) return false;
    return true;
}

bool TweenState::concerns(const GameObject& go) const {
    return (targetObject == &go && targetToken && targetToken->alive()) ||
           (ownerObject == &go && ownerToken && ownerToken->alive());
}

float TweenState::finalProgress() const {
    // A yoyo with an even number of plays ends back at the start.
    const bool endsBackward = loopMode == LoopMode::Yoyo && loops > 0 && loops % 2 == 0;
    return evaluateEase(ease, endsBackward ? 0.0f : 1.0f);
}

void TweenState::advance(float dt) {
    if (ended()) return;
    if (!begun) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay) return;
        // The part of this frame after the delay counts toward the tween.
        dt = static_cast<float>(delayElapsed_ - delay);
        begun = true;
        driver_->begin();
    }
    elapsed_ += dt;

    const bool forever = loops < 0;
    const int plays = loops == 0 ? 1 : loops;
    if (duration <= 0.0f && forever) {
        // Nothing to play through: hold the end value, every frame.
        driver_->apply(evaluateEase(ease, 1.0f));
        if (!ended()) runCallback(onUpdate);
        return;
    }
    if (!forever && (duration <= 0.0f || elapsed_ >= static_cast<double>(duration) * plays)) {
        driver_->apply(finalProgress());
        if (ended()) return;
        runCallback(onUpdate);
        while (!ended() && playsDone_ < plays) {
            ++playsDone_;
            runCallback(onLoop);
        }
        if (ended()) return;
        finished = true;
        runCallback(onComplete);
        return;
    }

    const double d = duration;
    const int play = static_cast<int>(std::floor(elapsed_ / d));
    const float t = static_cast<float>((elapsed_ - play * d) / d);
    const bool backward = loopMode == LoopMode::Yoyo && (play % 2) == 1;
    driver_->apply(evaluateEase(ease, backward ? 1.0f - t : t));
    if (ended()) return;
    runCallback(onUpdate);
    while (!ended() && playsDone_ < play) {
        ++playsDone_;
        runCallback(onLoop);
    }
}

void TweenState::finishNow() {
    if (ended()) return;
    if (!attached()) {
        killed = true;
        return;
    }
    if (!begun) {
        begun = true;
        driver_->begin();
    }
    finished = true;
    driver_->apply(finalProgress());
    runCallback(onUpdate);
    runCallback(onComplete);
}

}  // namespace eng
