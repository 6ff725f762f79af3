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
#include <utility>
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

    // A new tween driven by a D made of args; it first moves in the next pass.
    template <class D, class... Args>
    std::shared_ptr<TweenState> add(float duration, Args&&... args) {
        std::shared_ptr<TweenState> s = acquire(duration);
        s->makeDriver<D>(std::forward<Args>(args)...);
        return s;
    }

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

    // Records kept for later tweens (for the tests).
    std::size_t spareCount() const { return spare_.size(); }

private:
    // A cleared record with a new id, in the incoming list: a spare one when there is one.
    std::shared_ptr<TweenState> acquire(float duration);
    // Keeps an ended record for a later tween when nothing else holds it (handles hold it
    // weakly, and see by its id that their tween is over).
    void recycle(std::shared_ptr<TweenState>& s);

    std::vector<std::shared_ptr<TweenState>> active_;
    std::vector<std::shared_ptr<TweenState>> incoming_;
    std::vector<std::shared_ptr<TweenState>> finishing_;  // cancelAll's list, kept
    std::vector<std::shared_ptr<TweenState>> spare_;
    std::uint64_t nextId_ = 1;
    bool inPass_ = false;
};

}  // namespace eng
