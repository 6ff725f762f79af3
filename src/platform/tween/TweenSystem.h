#pragma once
// TweenSystem: the engine module that owns and advances every tween, at step 7 of the frame
// (after Update and the timed routines, before LateUpdate). Game code uses the Tweens facade;
// this class is what it talks to.
//
// Tweens made before the pass (in Update, in a routine, in a physics callback) move in the
// same frame; tweens made during the pass (in another tween's callback) first move in the next
// frame. Callbacks may start, cancel or complete any tween, their own included.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenState.h"

namespace eng {

class GameObject;

class TweenSystem final : public EngineModule {
public:
    TweenSystem() = default;
    ~TweenSystem() override = default;

    // The running engine's tween system (made on first use).
    static TweenSystem& current();

    std::shared_ptr<TweenState> add(std::unique_ptr<TweenDriver> driver, float duration);

    void onTweens(float dt, float unscaledDt) override;
    void onShutdown() override { cancelEverything(); }

    // Ends every tween whose target or owner is this object; with complete, each one jumps to
    // its end value and runs onComplete first. Returns how many ended.
    int cancelAll(const GameObject& go, bool complete = false);
    bool isTweening(const GameObject& go) const;
    // Tweens running or waiting for their delay.
    std::size_t activeCount() const;
    // Drops every tween without callbacks.
    void cancelEverything();

private:
    std::vector<std::shared_ptr<TweenState>> active_;
    std::vector<std::shared_ptr<TweenState>> incoming_;
    std::vector<std::shared_ptr<TweenState>> finishing_;  // cancelAll's list, kept
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace eng
