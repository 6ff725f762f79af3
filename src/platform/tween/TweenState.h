#pragma once
// The record behind one running tween. The TweenSystem owns it; handles (Tween) hold it weakly,
// so a handle outlives its tween safely. Not used directly by game code.
#include <cstdint>
#include <functional>
#include <memory>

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
    std::uint64_t id = 0;
    std::unique_ptr<TweenDriver> driver;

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
    float finalProgress() const;
    double delayElapsed_ = 0.0;
    double elapsed_ = 0.0;
    int playsDone_ = 0;
};

}  // namespace eng
