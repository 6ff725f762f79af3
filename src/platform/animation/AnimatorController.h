#pragma once
// AnimatorController: the state machine an Animator runs, built in code and shared read-only
// by every Animator that uses it (a thousand goblins share one controller and its clips).
//
//   auto c = std::make_shared<AnimatorController>("Door");
//   c->addBool("Open");
//   c->addState("Closed", closedClip);
//   c->addState("Opening", openClip);
//   c->addState("Closing", openClip).setSpeed(-1.0f);
//   c->addTransition("Closed", "Opening").whenTrue("Open");
//   c->addTransition("Opening", "Closing").whenFalse("Open").syncTime();
//   c->addTransition("Closing", "Opening").whenTrue("Open").syncTime();
//
// States and parameters are referred to by name while building; the names are resolved the
// first time an Animator takes the controller, which also freezes it (later changes are
// refused with a warning). Names that do not resolve are reported then, once, and the
// transition or setting that used them is left out.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode {
    If,        // bool or trigger is set
    IfNot,     // bool is clear
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equals the threshold
    NotEqual,  // int differs from the threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

struct BlendChild {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    // Either one clip, or a 1D blend tree: children weighted by blendParameter between their
    // thresholds, all sharing one normalized time (so a walk and a run stay in step).
    std::shared_ptr<const AnimationClip> clip;
    std::string blendParameter;
    std::vector<BlendChild> children;
    // Playback rate: speed, times the float parameter speedParameter when one is named.
    // A negative rate plays backward (a one-shot clip entered afresh then starts at its end).
    float speed = 1.0f;
    std::string speedParameter;

    AnimatorState& setSpeed(float s) {
        speed = s;
        return *this;
    }
    AnimatorState& setSpeedParameter(std::string parameter) {
        speedParameter = std::move(parameter);
        return *this;
    }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;  // all must hold
    // With an exit time the transition is taken only when the state's normalized time passes
    // exitTime (on every loop, for a looping state; at or after it for a one-shot state).
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;  // cross-fade in seconds from the pose at the moment of switching
    bool keepTime = false;  // the new state starts at the old state's normalized time
    float offset = 0.0f;    // otherwise it starts at this normalized time
    bool toSelf = false;    // an any-state transition may restart the state it leads to

    AnimatorTransition& when(std::string parameter, ConditionMode mode, float threshold = 0.0f) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& whenTrue(std::string parameter) {
        return when(std::move(parameter), ConditionMode::If);
    }
    AnimatorTransition& whenFalse(std::string parameter) {
        return when(std::move(parameter), ConditionMode::IfNot);
    }
    AnimatorTransition& whenTrigger(std::string parameter) {
        return when(std::move(parameter), ConditionMode::If);
    }
    AnimatorTransition& whenGreater(std::string parameter, float v) {
        return when(std::move(parameter), ConditionMode::Greater, v);
    }
    AnimatorTransition& whenLess(std::string parameter, float v) {
        return when(std::move(parameter), ConditionMode::Less, v);
    }
    AnimatorTransition& exitAt(float normalizedTime) {
        hasExitTime = true;
        exitTime = normalizedTime;
        return *this;
    }
    AnimatorTransition& fade(float seconds) {
        duration = seconds;
        return *this;
    }
    AnimatorTransition& syncTime() {
        keepTime = true;
        return *this;
    }
    AnimatorTransition& startAt(float normalizedTime) {
        offset = normalizedTime;
        return *this;
    }
    AnimatorTransition& allowSelf() {
        toSelf = true;
        return *this;
    }
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name);

    const std::string& name() const { return name_; }

    AnimatorController& addFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& addInt(std::string name, int defaultValue = 0);
    AnimatorController& addBool(std::string name, bool defaultValue = false);
    AnimatorController& addTrigger(std::string name);

    // The first state added is the default unless setDefaultState names another.
    AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip);
    AnimatorState& addBlendState(std::string name, std::string parameter, std::vector<BlendChild> children);
    AnimatorTransition& addTransition(std::string from, std::string to);
    AnimatorTransition& addAnyStateTransition(std::string to);
    void setDefaultState(std::string name);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;
    int stateCount() const { return static_cast<int>(states_.size()); }
    const AnimatorState& state(int index) const { return states_[static_cast<std::size_t>(index)]; }
    int defaultStateIndex() const;
    bool frozen() const { return frozen_; }

    // Logs the message the first time this controller sees it. Animators share their
    // controller, so a mistake in a template shows once, not once per instance.
    void warnOnce(const std::string& message) const;

private:
    friend class Animator;

    // The controller with every name resolved to an index.
    struct Channel {
        std::string path;
        CurveProperty property;
    };
    struct Motion {
        const AnimationClip* clip = nullptr;
        float threshold = 0.0f;
        std::vector<int> curveChannel;  // channel of each of the clip's curves
    };
    struct Condition {
        int parameter;
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        bool keepTime = false;
        float offset = 0.0f;
        bool toSelf = false;
    };
    struct State {
        std::vector<Motion> motions;  // one, or the blend tree's children by threshold
        int blendParameter = -1;
        float speed = 1.0f;
        int speedParameter = -1;
        bool loops = false;
        std::vector<int> transitions;     // indices into Layout::transitions
        bool hasExitTransitions = false;  // one of them has an exit time
    };
    struct Layout {
        std::vector<Channel> channels;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> anyState;
        bool anyStateHasExitTransitions = false;
        int defaultState = -1;
    };

    // Resolves and freezes on first use.
    const Layout& layout() const;
    bool refuseChange(std::string_view what) const;
    int channelFor(Layout& l, const std::string& path, CurveProperty p) const;
    bool resolveTransition(const AnimatorTransition& t, Transition& out) const;

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorTransition> transitions_;
    std::string defaultState_;

    mutable bool frozen_ = false;
    mutable Layout layout_;
    mutable std::unordered_set<std::string> warned_;
    mutable std::deque<AnimatorState> refusedState_;
    mutable std::deque<AnimatorTransition> refusedTransition_;
};

}  // namespace eng
