#include "core/LerpValue.h"

#include <algorithm>
#include <cmath>

#include "core/Updater.h"

namespace game {

void LerpValue::SetProperties(float startValue, float endValue, float duration,
                              std::function<void(float)> caller, std::function<void()> Complete) {
    CancelLerp();
    ++run_;
    _complete = std::move(Complete);
    _action = std::move(caller);
    _startValue = startValue;
    _endValue = endValue;
    _duration = duration;
    _startTime = _currentTime = eng::Time::time();
    _elapsed = 0.0;
    running_ = true;
    Updater::OnUpdate.join(this, "LerpValue.tick", [this] { tick(); });
}

void LerpValue::CancelLerp() {
    ++run_;
    if (!running_) return;
    running_ = false;
    Updater::OnUpdate.leave(this, "LerpValue.tick");
}

double LerpValue::progress() const {
    // No 0/0 and no stall: a run without a usable length is over at once.
    if (!(_duration > 0.0f) || !std::isfinite(_duration)) return 1.0;
    return _elapsed / static_cast<double>(_duration);
}

void LerpValue::tick() {
    _currentTime += eng::Time::deltaTime();
    _elapsed += eng::Time::deltaTime();
    const double t = progress();
    const bool over = t >= 1.0;
    const std::uint64_t run = run_;
    if (_action) {
        // A copy: the callback may replace _action by starting a new run.
        auto action = _action;
        const float lerped =
            _startValue + static_cast<float>(std::clamp(t, 0.0, 1.0)) * (_endValue - _startValue);
        action(over ? _endValue : lerped);
    }
    if (run_ != run || !over) return;  // restarted or cancelled by the value callback: that run stands
    CancelLerp();
    if (_complete) {
        auto done = _complete;  // the callback may start a new run on this object
        done();
    }
}

}  // namespace game
