#pragma once
// The record behind one running tween. The TweenSystem owns it; handles (Tween) hold it weakly,
// with its id, so a handle outlives its tween safely. Records are used again for later tweens
// (with a new id), and each keeps its driver inside it: starting a tween allocates nothing once
// the system has records to spare. Not used directly by game code.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/scene/Object.h"
#include "platform/tween/Ease.h"

namespace eng {

class GameObject;

enum class LoopMode {
    Restart,  // every play runs from the start value to the target
    Yoyo,     // every second play runs back from the target to the start value
};

// Reads the start value when the tween begins and writes the value for eased progress k.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    virtual void begin() = 0;
    virtual void apply(float k) = 0;
};

class TweenState {
public:
    TweenState() = default;
    ~TweenState() { dropDriver(); }
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    std::uint64_t id = 0;

    // Builds the driver inside the record, in place of the one it had.
    template <class D, class... Args>
    D& makeDriver(Args&&... args) {
        static_assert(std::is_base_of_v<TweenDriver, D>, "a tween's driver is a TweenDriver");
        static_assert(sizeof(D) <= kDriverBytes && alignof(D) <= alignof(std::max_align_t),
                      "the driver does not fit in a tween record: make kDriverBytes larger");
        dropDriver();
        D* d = ::new (static_cast<void*>(driverBytes_)) D(std::forward<Args>(args)...);
        driver_ = d;
        return *d;
    }

    // What is tweened (absent for a free value tween) and who owns it. Either one being
    // destroyed ends the tween silently.
    std::shared_ptr<LifeToken> targetToken;
    const GameObject* targetObject = nullptr;
    std::shared_ptr<LifeToken> ownerToken;
    const GameObject* ownerObject = nullptr;

    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    int loops = 1;  // plays in all; -1 plays for ever
    LoopMode loopMode = LoopMode::Restart;
    bool ignoreTimeScale = false;

    std::function<void()> onUpdate;    // after every write of the value
    std::function<void()> onLoop;      // whenever one play ends (the last one too)
    std::function<void()> onComplete;  // once, after the last play

    bool begun = false;
    bool finished = false;
    bool killed = false;

    bool ended() const { return finished || killed; }
    // The tween's target and owner still exist (and are not being destroyed).
    bool attached() const;
    // True when this tween is about the object (as its target or as its owner).
    bool concerns(const GameObject& go) const;

    // Moves the tween on by dt seconds and runs its callbacks.
    void advance(float dt);
    // Jumps to the end of the last play and completes (onComplete runs).
    void finishNow();

private:
    static constexpr std::size_t kDriverBytes = 96;
    void dropDriver() {
        if (driver_) driver_->~TweenDriver();
        driver_ = nullptr;
    }
    float finalProgress() const;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    int playsDone_ = 0;
    TweenDriver* driver_ = nullptr;
    alignas(std::max_align_t) std::byte driverBytes_[kDriverBytes];
};

}  // namespace eng
