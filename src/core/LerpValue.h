#pragma once
// LerpValue: animates one float from a start to an end over a duration of game time, driven by
// Updater::OnUpdate. Owned by the component that creates it, so its ticks die with that owner.
#include <functional>

#include "core/GameObjects.h"

namespace game {

class LerpValue : public eng::Trackable {
public:
    LerpValue() = default;
    ~LerpValue() override { CancelLerp(); }

    void SetProperties(float startValue, float endValue, float duration, std::function<void(float)> caller,
                       std::function<void()> Complete);
    void CancelLerp();
    bool IsRunning() const { return running_; }

private:
    void tick();

    float _duration = 0, _startTime = 0, _currentTime = 0, _startValue = 0, _endValue = 0;
    std::function<void(float)> _action;
    std::function<void()> _complete;
    bool running_ = false;
};

}  // namespace game
