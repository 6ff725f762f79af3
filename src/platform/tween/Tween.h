#pragma once
// Tween: a weak handle to a running tween, returned by every Tweens:: call. Setters chain and
// may be called in the frame the tween was made (before it first moves); on a tween that has
// ended they do nothing, so a handle may be kept and used after the tween is over.
//
//   Tweens::scale(transform(), Vec3(0.0f), 0.1f).onComplete([this] { hide(); });
//   Tween t = Tweens::moveY(tr, 0.6f, 0.25f).setEase(Ease::InOutSine).pingPong();
//   ...
//   t.cancel();
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenState.h"

namespace eng {

class Component;
class GameObject;

class Tween {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<TweenState>& state) : state_(state), id_(state ? state->id : 0) {}

    // Still running (or waiting for its delay).
    bool isActive() const;
    // Stops the tween where it is; no callback runs.
    void cancel();
    // Jumps to the end value at once and runs onComplete.
    void complete();

    Tween& setEase(Ease ease);
    // Seconds to wait before starting; the start value is read when the wait is over.
    Tween& setDelay(float seconds);
    // plays: how many times the tween runs in all (-1 = for ever). With Yoyo every second
    // play runs back, so an even count ends at the start value.
    Tween& setLoops(int plays, LoopMode mode = LoopMode::Restart);
    // There and back, roundTrips times (-1 = for ever); always ends at the start value.
    Tween& pingPong(int roundTrips = -1);
    // Moves with the real frame time, so it runs while the game is paused (time scale 0).
    Tween& setIgnoreTimeScale(bool ignore = true);
    // The tween ends silently when the owner is destroyed, and cancelAll on the owner's object
    // ends it too. Tweens of a transform already belong to that transform's object.
    Tween& setOwner(const Component& owner);
    Tween& setOwner(const GameObject& owner);

    Tween& onUpdate(std::function<void()> fn);
    Tween& onLoop(std::function<void()> fn);
    Tween& onComplete(std::function<void()> fn);

    float duration() const;

private:
    // The record while it is this tween's (records are used again for later tweens).
    std::shared_ptr<TweenState> record() const;
    // The same while the tween runs.
    std::shared_ptr<TweenState> live() const;
    std::weak_ptr<TweenState> state_;
    std::uint64_t id_ = 0;  // the record is used again for later tweens, with other ids
};

}  // namespace eng
