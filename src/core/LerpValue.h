#pragma once
// LerpValue: animates one float from a start to an end over a duration of game time, driven by
// Updater::OnUpdate. Owned by the component that creates it, so its ticks die with that owner.
//
// The clock members are doubles: a float clock stops moving after about six days of play
// (1/60 s is below its step), which would stall every animation. Progress is measured from the
// run's own elapsed time, summed from 0, so four frames of 0.25 s make exactly 1 s whatever the
// clock read when the run began.
#include <cstdint>
#include <functional>

#include "core/GameObjects.h"

namespace game {

class LerpValue : public eng::Trackable {
public:
    LerpValue() = default;
    ~LerpValue() override { CancelLerp(); }

    // A duration of 0 (or below, or not finite) ends on the first tick with the end value. The
    // callbacks may call SetProperties or CancelLerp on this object; a new run started from
    // either of them is kept.
    void SetProperties(float startValue, float endValue, float duration, std::function<void(float)> caller,
                       std::function<void()> Complete);
    void CancelLerp();
    bool IsRunning() const { return running_; }

private:
    void tick();
    // How far the run is, from 0; 1 or more when it is over.
    double progress() const;

    float _duration = 0;
    double _startTime = 0, _currentTime = 0;  // the game clock at set-up, and the running clock
    double _elapsed = 0;                      // _currentTime - _startTime, without the rounding
    float _startValue = 0, _endValue = 0;
    std::function<void(float)> _action;
    std::function<void()> _complete;
    bool running_ = false;
    std::uint64_t run_ = 0;  // changes with every SetProperties and CancelLerp
};

}  // namespace game
