#pragma once
// Waiter: a restartable one-shot delay. It counts only while enabled; firing disables it.
#include <functional>

#include "core/GameObjects.h"

namespace game {

class Waiter : public Component {
public:
    float _timer = 0;
    float _duration = 0;
    std::function<void()> _caller;

    // A duration that is not a finite number counts as 0 (fires on the next frame that takes
    // time), so the delay never hangs on NaN.
    void SetValues(float duratrion, std::function<void()> caller);
    void Wait();
    void update() override { Wait(); }
};

}  // namespace game
