/*
 * Counts a delay down by frame time, then disables itself and runs the stored callback.
 */
#include "core/Waiter.h"

#include <cmath>

namespace game {

void Waiter::SetValues(float duratrion, std::function<void()> caller) {
    if (!std::isfinite(duratrion)) duratrion = 0.0f;
    _duration = duratrion;
    _timer = duratrion;
    _caller = std::move(caller);
    setEnabled(true);
}

void Waiter::Wait() {
    _timer -= eng::Time::deltaTime();
    if (_timer < 0.0f) {
        _timer = _duration;
        // Disabled before the callback runs, so a callback that calls SetValues leaves the new
        // delay running.
        setEnabled(false);
        if (_caller) {
            // The copy keeps the running callback alive if it replaces _caller.
            auto c = _caller;
            c();
        }
    }
}

}  // namespace game
