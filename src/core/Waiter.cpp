#include "core/Waiter.h"

namespace game {

void Waiter::SetValues(float duratrion, std::function<void()> caller) {
    _duration = duratrion;
    _timer = duratrion;
    _caller = std::move(caller);
    setEnabled(true);
}

void Waiter::Wait() {
    _timer -= eng::Time::deltaTime();
    if (_timer < 0.0f) {
        _timer = _duration;
        if (_caller) {
            auto c = _caller;
            c();
        }
        setEnabled(false);
    }
}

}  // namespace game
