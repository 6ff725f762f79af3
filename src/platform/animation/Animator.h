#pragma once
// Animator: plays an AnimatorController on the transforms below its object. Game code sets
// named parameters (usually in Update); the animator evaluates once per frame at step 7 of the
// frame, after Update and the timed routines, next to the tweens and before LateUpdate, so a
// parameter set in Update takes effect in the same frame and LateUpdate sees the new pose.
//
// Each frame, in this order: transitions without exit time are checked against the
// parameters; the current state's time moves on (its clip's events fire for every time they
// pass, once per loop, also when a frame jumps over them); transitions with an exit time are
// checked against the time just reached; then the pose is written to the transforms.
//
// Events call a named operation on every component of the animator's object that defines it
// (GameObject::sendMessage). Only the current state fires events: a state fading out fires
// none. Events fire while playback runs forward.
//
// The animator runs while its object is active and it is enabled. Enabled again after being
// disabled, it starts over: default state, parameters at their defaults.
//
// What it costs is what changes: the transitions without an exit time are tested again only
// once a parameter or the state has changed since they were last found wanting (their
// conditions read nothing else), those with one only in states that have such a transition,
// and a value of the pose that did not move is not written. An animator may also slow down
// when nobody looks at it (AnimatorCulling::ReduceWhenAway).
//
// A cross-fade blends from the pose shown when the transition was taken (held still) to the
// new state's live pose. Properties that no clip of the controller animates are never
// touched, so game code may set them freely; properties that some clip animates belong to
// the animator (when the current state does not animate one, it shows its rest pose, the value
// it had when the animator first bound to it).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/base/DenseList.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {

class AnimatorSystem;
class Transform;

// How an animator spends the frames in which it is away: outside the view the AnimatorSystem
// is given (see AnimationView), or farther from its eye than the view's reach.
enum class AnimatorCulling : std::uint8_t {
    // Every frame, wherever it is: for animators whose pose or events the game relies on (the
    // player's, a gate whose leaves are solid).
    AlwaysAnimate,
    // Every frame while in view; away, every kAwayFrames-th frame with the frames' time summed,
    // so it keeps its pace, its events fire (late by at most that) and its pose catches up
    // the frame it comes back into view. For crowds whose animation is only looked at.
    ReduceWhenAway,
};

class Animator final : public Component {
public:
    Animator() = default;
    ~Animator() override;

    // Takes the controller (and freezes it), sets every parameter to its default and enters
    // the default state at once. Null stops the animator.
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& sharedController() const { return controller_; }

    // Parameters by name. An unknown name or a type that does not match is logged once per
    // controller and otherwise ignored (getters then give 0 / false).
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken, or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    // Switches to the state at once (no cross-fade); unknown names are logged once.
    void play(std::string_view state, float normalizedTime = 0.0f);
    void crossFade(std::string_view state, float seconds, float normalizedTime = 0.0f);

    // Empty without a controller.
    const std::string& currentStateName() const;
    int currentStateIndex() const { return state_; }
    bool isInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state in clip lengths: 2.25 is a quarter into the third loop.
    float normalizedTime() const { return static_cast<float>(time_); }
    bool isInTransition() const { return fading_; }

    // Rate of the whole animator (on top of each state's speed).
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    void setIgnoreTimeScale(bool v) { ignoreTimeScale_ = v; }
    AnimatorCulling culling() const { return culling_; }
    void setCulling(AnimatorCulling c) { culling_ = c; }
    static constexpr int kAwayFrames = 4;

    // Finds the animated transforms again and takes their current values as the rest pose
    // (after the hierarchy changed). Binding happens on its own at the first evaluation.
    void rebind();

    // One frame of the animator; the animator module calls this.
    void evaluate(float dt);
    // The same for an animator that is away this frame (see AnimatorCulling): the time is held
    // back until its turn (`due`, which comes every kAwayFrames frames), or until it is
    // evaluated in view again.
    void evaluateAway(float dt, bool due);

    void onEnable() override;
    void onDisable() override;

private:
    friend class AnimatorSystem;
    using Layout = AnimatorController::Layout;
    using State = AnimatorController::State;
    using Motion = AnimatorController::Motion;
    using Transition = AnimatorController::Transition;

    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct PoseValue {
        Vec3 v{0.0f};
        Quat q{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Binding {
        Ref<Transform> target;
        PoseValue rest;
    };

    int find(std::string_view name, AnimatorParameterType type) const;
    template <class V>
    void setValue(std::string_view name, AnimatorParameterType type, V ParamValue::*field, V value);
    void resetParameters();
    void enter(int state, double time, bool inclusive, float fade);
    void bind();
    Transform* resolve(const std::string& path) const;
    float stateRate(const State& s) const;
    // The blend tree's two neighbours around the parameter (second < 0: one motion only).
    void blendPair(const State& s, int& first, int& second, float& weight) const;
    double stateLength(const State& s) const;
    const Motion* dominantMotion(const State& s) const;
    void advance(float dt);
    void fireEvents(const Motion& m, double from, double to, bool inclusive);
    bool tryTransitions(bool exitPhase);
    bool exitReached(const State& s, float exitTime) const;
    bool conditionsHold(const Transition& t) const;
    void take(const Transition& t);
    void sampleMotion(const Motion& m, double time, bool loops, std::vector<PoseValue>& out) const;
    void computePose();
    void writePose();

    std::shared_ptr<const AnimatorController> controller_;
    const Layout* layout_ = nullptr;
    std::vector<ParamValue> params_;
    // A parameter or the state changed since the transitions without an exit time were last
    // tested and none was taken: they are worth testing again.
    bool retest_ = true;

    int state_ = -1;
    double time_ = 0.0;
    double lastPrev_ = 0.0;  // normalized time before and after the last advance
    double lastCur_ = 0.0;
    bool entryInclusive_ = false;  // an event exactly at the entry time fires on the first advance
    unsigned serial_ = 0;          // bumps on every state change, so event loops notice

    bool fading_ = false;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;

    bool bound_ = false;
    std::vector<Binding> bindings_;
    std::vector<PoseValue> pose_;
    std::vector<PoseValue> fromPose_;
    std::vector<PoseValue> scratch_;

    float speed_ = 1.0f;
    bool ignoreTimeScale_ = false;
    AnimatorCulling culling_ = AnimatorCulling::AlwaysAnimate;
    float awayTime_ = 0.0f;  // time held back while away
    bool everDisabled_ = false;
    mutable bool warnedNoController_ = false;

    DenseList<Animator>::Slot listSlot_;  // its place in the AnimatorSystem's list
};

}  // namespace eng
