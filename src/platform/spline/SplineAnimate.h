#pragma once
// SplineAnimate: the path animator. It moves its own object along a SplineContainer's spline
// from t = 0 to t = 1 in `duration` seconds of game time (or real time), with an ease on the
// progress, and raises completed() once when it gets to the end. Because t is normalised
// length, an unshaped (linear) run has constant speed along the curve.
//
// It runs at step 7 of the frame with the tweens (SplineSystem) while it plays, is enabled and
// its object is active; disabled or deactivated it holds where it is and goes on from there
// when enabled again. The position is written in world space each frame, so the path follows
// its container however the animated object is parented.
//
//   auto* anim = item->addComponent<SplineAnimate>();
//   anim->setDuration(0.35f);
//   anim->setEase(Ease::InOutQuad);
//   anim->setContainer(path);
//   anim->completed().join(this, "landed", [this] { land(); });
//   anim->restart(true);
#include <memory>

#include "platform/base/DenseList.h"
#include "platform/events/Channel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace eng {

class SplineContainer;
class SplineSystem;

class SplineAnimate final : public Component {
public:
    enum class Alignment {
        None,           // position only: the object keeps its own rotation
        SplineElement,  // the container's rotation times the knots' blended rotation
    };

    SplineAnimate() = default;
    ~SplineAnimate() override;

    SplineContainer* container() const;
    void setContainer(SplineContainer* c);

    float duration() const { return duration_; }
    // Seconds from end to end; negative or not a number reads as 0 (the next pass lands it).
    void setDuration(float seconds);
    Ease ease() const { return ease_; }
    void setEase(Ease e) { ease_ = e; }
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment a) { alignment_ = a; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }

    // Back to the start of the path (placed there at once when the container is set); plays
    // from there when autoplay is set.
    void restart(bool autoplay);
    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    // Raised once per run, in the pass that reaches the end (made on first use: most animated
    // objects never have a listener).
    Channel<>& completed();

    // Time along the run, 0 to 1, before the ease.
    float normalizedTime() const;
    // Jumps to a point of the run (before the ease) and places the object there.
    void setNormalizedTime(float t);
    float elapsedTime() const { return static_cast<float>(elapsed_); }

    void onEnable() override;
    void onDisable() override;

private:
    friend class SplineSystem;
    void advance(float dt, float unscaledDt);
    void apply(float t);
    void join();
    void leave();

    Ref<SplineContainer> container_;
    float duration_ = 1.0f;
    Ease ease_ = Ease::Linear;
    Alignment alignment_ = Alignment::None;
    bool ignoreTimeScale_ = false;
    double elapsed_ = 0.0;  // double, so a long run of float frame times adds up exactly enough
    bool playing_ = false;
    bool warnedNoContainer_ = false;
    std::unique_ptr<Channel<>> completed_;
    DenseList<SplineAnimate>::Slot listSlot_;  // its place in the SplineSystem's list while it plays
};

}  // namespace eng
