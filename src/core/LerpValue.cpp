#include "core/LerpValue.h"

#include <algorithm>

#include "core/Updater.h"

namespace game {

void LerpValue::SetProperties(float startValue, float endValue, float duration,
                              std::function<void(float)> caller, std::function<void()> Complete) {
    CancelLerp();
    _complete = std::move(Complete);
    _action = std::move(caller);
    _startValue = startValue;
    _endValue = endValue;
    _duration = duration;
    _startTime = _currentTime = eng::Time::time();
    running_ = true;
    Updater::OnUpdate.join(this, "LerpValue.tick", [this] { tick(); });
}

void LerpValue::CancelLerp() {
    if (!running_) return;
    running_ = false;
    Updater::OnUpdate.leave(this, "LerpValue.tick");
}

void LerpValue::tick() {
    _currentTime += eng::Time::deltaTime();
    // A zero duration gives +infinity (or NaN for no elapsed time, which the clamp turns into 0).
    float t = (_currentTime - _startTime) / _duration;
    if (_action) _action(_startValue + std::clamp(t, 0.0f, 1.0f) * (_endValue - _startValue));
    if (t >= 1.0f) {
        CancelLerp();
        if (_complete) {
            auto done = _complete;  // the callback may start a new animation on this object
            done();
        }
    }
}

}  // namespace game
