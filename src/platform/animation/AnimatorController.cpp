/*
 * Collects an animation state machine by name and turns it, once, into tables of indices. The
 * builder calls append to the parameter, state and transition lists, checking little beyond
 * duplicates and missing clips, so a transition may name a state added later. The first call to
 * layout() sets frozen_, resolves the names and fills layout_; from then on it returns that same
 * table, and the builder calls warn and change nothing. Entries of the layout's state list keep
 * the order of states_, so an index from stateIndex() fits both.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace eng {

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// The whole text is the key: insert() reports true only for a message not seen before, so the same
// mistake with another name in it still logs.
void AnimatorController::warnOnce(const std::string& message) const {
    if (warned_.insert(message).second) Log::warn("{}", message);
}

// True tells the caller to leave without changing anything. The message holds only the
// controller's name and the kind of change, so a second refused state logs nothing new.
bool AnimatorController::refuseChange(std::string_view what) const {
    if (!frozen_) return false;
    warnOnce(fmt::format("animator controller '{}' is already in use; {} ignored", name_, what));
    return true;
}

AnimatorController& AnimatorController::addFloat(std::string name, float defaultValue) {
    if (refuseChange("new parameter")) return *this;
    // Names are shared across the types: a bool named like an existing float is refused as well,
    // and the first definition stays.
    if (parameterIndex(name) >= 0) {
        warnOnce(fmt::format("animator controller '{}': parameter '{}' added twice", name_, name));
        return *this;
    }
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = defaultValue;
    parameters_.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addInt(std::string name, int defaultValue) {
    const std::size_t before = parameters_.size();
    addFloat(std::move(name));
    // addFloat does the checks for frozen and duplicate names, and the list grows only if it
    // accepted the name. Without this test a refused call would retype whichever parameter happens
    // to be last.
    if (parameters_.size() > before) {
        parameters_.back().type = AnimatorParameterType::Int;
        parameters_.back().defaultInt = defaultValue;
    }
    return *this;
}

AnimatorController& AnimatorController::addBool(std::string name, bool defaultValue) {
    const std::size_t before = parameters_.size();
    addFloat(std::move(name));
    if (parameters_.size() > before) {
        parameters_.back().type = AnimatorParameterType::Bool;
        parameters_.back().defaultBool = defaultValue;
    }
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    const std::size_t before = parameters_.size();
    addFloat(std::move(name));
    if (parameters_.size() > before) parameters_.back().type = AnimatorParameterType::Trigger;
    return *this;
}

AnimatorState& AnimatorController::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    // The caller gets a throwaway object, so chained setters still work but reach nothing the
    // layout reads. The lists are deques because references handed out earlier must survive later
    // appends.
    if (refuseChange("new state")) return refusedState_.emplace_back();
    // The duplicate is still appended, but stateIndex() stops at the first match, so no name leads
    // to the second one.
    if (stateIndex(name) >= 0)
        warnOnce(fmt::format("animator controller '{}': state '{}' added twice; the first one is used", name_,
                             name));
    if (!clip) warnOnce(fmt::format("animator controller '{}': state '{}' has no clip", name_, name));
    AnimatorState& s = states_.emplace_back();
    s.name = std::move(name);
    s.clip = std::move(clip);
    return s;
}

AnimatorState& AnimatorController::addBlendState(std::string name, std::string parameter,
                                                 std::vector<BlendChild> children) {
    // The first child's clip is passed only to satisfy addState's check for a missing clip; it is
    // cleared below, as the children carry the clips.
    AnimatorState& s = addState(std::move(name), children.empty() ? nullptr : children.front().clip);
    if (frozen_) return s;
    s.clip = nullptr;
    s.blendParameter = std::move(parameter);
    // Thresholds given as 1, 0, 0.5 end up as 0, 0.5, 1, and equal ones keep the order they were
    // given in. The layout takes the front child, the one with the lowest threshold, for looping
    // and as the fallback.
    std::stable_sort(children.begin(), children.end(),
                     [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    s.children = std::move(children);
    return s;
}

AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to) {
    if (refuseChange("new transition")) return refusedTransition_.emplace_back();
    AnimatorTransition& t = transitions_.emplace_back();
    t.from = std::move(from);
    t.to = std::move(to);
    return t;
}

AnimatorTransition& AnimatorController::addAnyStateTransition(std::string to) {
    if (refuseChange("new transition")) return refusedTransition_.emplace_back();
    AnimatorTransition& t = transitions_.emplace_back();
    // from stays empty, which is what marks an any-state transition when the layout is built.
    t.to = std::move(to);
    return t;
}

void AnimatorController::setDefaultState(std::string name) {
    if (refuseChange("default state change")) return;
    defaultState_ = std::move(name);
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Gives -1 only when there are no states. An unknown default name falls back to the first state,
// and layout() logs it.
int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    if (defaultState_.empty()) return 0;
    int i = stateIndex(defaultState_);
    return i >= 0 ? i : 0;
}

// Finds or adds the channel, so curves of different clips with the same path and property share
// one index.
int AnimatorController::channelFor(Layout& l, const std::string& path, CurveProperty p) const {
    for (std::size_t i = 0; i < l.channels.size(); ++i)
        if (l.channels[i].property == p && l.channels[i].path == path) return static_cast<int>(i);
    l.channels.push_back({path, p});
    return static_cast<int>(l.channels.size()) - 1;
}

// On false, out may be partly filled and must be dropped. One bad condition rejects the whole
// transition, since leaving out just that test would let it be taken more easily.
bool AnimatorController::resolveTransition(const AnimatorTransition& t, Transition& out) const {
    const std::string label = fmt::format("animator controller '{}': transition '{}' -> '{}'", name_,
                                          t.from.empty() ? "any state" : t.from, t.to);
    out.to = stateIndex(t.to);
    if (out.to < 0) {
        warnOnce(fmt::format("{} leads to no state of that name; left out", label));
        return false;
    }
    for (const auto& c : t.conditions) {
        int p = parameterIndex(c.parameter);
        if (p < 0) {
            warnOnce(fmt::format("{} tests unknown parameter '{}'; left out", label, c.parameter));
            return false;
        }
        const auto type = parameters_[static_cast<std::size_t>(p)].type;
        const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        const bool flagMode = c.mode == ConditionMode::If || c.mode == ConditionMode::IfNot;
        const bool intMode = c.mode == ConditionMode::Equals || c.mode == ConditionMode::NotEqual;
        // Bools and triggers accept only If and IfNot, numbers only the other modes, and the
        // equality tests need an Int. Greater on an Int passes; Equals on a Float gets past the
        // first comparison but fails the second.
        if (flag != flagMode || (intMode && type != AnimatorParameterType::Int)) {
            warnOnce(
                fmt::format("{}: the test on '{}' does not suit its type; left out", label, c.parameter));
            return false;
        }
        out.conditions.push_back({p, c.mode, c.threshold});
    }
    // This only warns; the transition is kept.
    if (t.conditions.empty() && !t.hasExitTime)
        warnOnce(fmt::format("{} has neither a condition nor an exit time: it is taken at once", label));
    out.hasExitTime = t.hasExitTime;
    out.exitTime = t.exitTime;
    out.duration = std::max(0.0f, t.duration);
    out.keepTime = t.keepTime;
    out.offset = t.offset;
    out.toSelf = t.toSelf;
    return true;
}

const AnimatorController::Layout& AnimatorController::layout() const {
    if (frozen_) return layout_;
    frozen_ = true;
    Layout& l = layout_;
    l.defaultState = defaultStateIndex();
    if (!defaultState_.empty() && stateIndex(defaultState_) < 0)
        warnOnce(
            fmt::format("animator controller '{}': default state '{}' does not exist", name_, defaultState_));

    // curveChannel runs parallel to the clip's curves: entry i is the channel of curve i. The clip
    // pointer is not owning; the shared_ptr in states_ keeps the clip alive. A null clip gives a
    // motion without channels.
    auto motionOf = [&](const AnimationClip* clip, float threshold) {
        Motion m;
        m.clip = clip;
        m.threshold = threshold;
        if (clip)
            for (const auto& c : clip->curves())
                m.curveChannel.push_back(channelFor(l, c.path, c.property));
        return m;
    };
    // Each state adds exactly one entry, even without a clip, because transitions and the default
    // state address this list by positions in states_.
    for (const AnimatorState& s : states_) {
        State r;
        r.speed = s.speed;
        if (!s.blendParameter.empty()) {
            r.blendParameter = parameterIndex(s.blendParameter);
            if (r.blendParameter < 0 || parameters_[static_cast<std::size_t>(r.blendParameter)].type !=
                                            AnimatorParameterType::Float) {
                warnOnce(
                    fmt::format("animator controller '{}': state '{}' blends by '{}', which is no float "
                                "parameter; it plays its first child",
                                name_, s.name, s.blendParameter));
                r.blendParameter = -1;
            }
            for (const auto& child : s.children)
                r.motions.push_back(motionOf(child.clip.get(), child.threshold));
            // With no parameter to blend by, only the child with the lowest threshold remains.
            if (r.blendParameter < 0 && r.motions.size() > 1) r.motions.resize(1);
        } else {
            r.motions.push_back(motionOf(s.clip.get(), 0.0f));
        }
        // The first motion decides looping for the whole blend tree. The empty check covers a
        // blend state without children.
        r.loops = !r.motions.empty() && r.motions.front().clip && r.motions.front().clip->loops();
        if (!s.speedParameter.empty()) {
            r.speedParameter = parameterIndex(s.speedParameter);
            if (r.speedParameter < 0 || parameters_[static_cast<std::size_t>(r.speedParameter)].type !=
                                            AnimatorParameterType::Float) {
                warnOnce(
                    fmt::format("animator controller '{}': state '{}' takes its speed from '{}', which is "
                                "no float parameter; ignored",
                                name_, s.name, s.speedParameter));
                r.speedParameter = -1;
            }
        }
        l.states.push_back(std::move(r));
    }
    for (const AnimatorTransition& t : transitions_) {
        Transition r;
        int from = -1;
        if (!t.from.empty()) {
            from = stateIndex(t.from);
            if (from < 0) {
                warnOnce(fmt::format("animator controller '{}': transition from unknown state '{}'; left out",
                                     name_, t.from));
                continue;
            }
        }
        if (!resolveTransition(t, r)) continue;
        // Counts only the transitions kept so far: if the second of three is left out, the third
        // gets index 1, not 2.
        const int index = static_cast<int>(l.transitions.size());
        const bool exit = r.hasExitTime;
        l.transitions.push_back(std::move(r));
        // Indices are appended in the order the transitions were added. The exit flag is combined
        // with the earlier ones, so a later transition without an exit time cannot clear it.
        if (t.from.empty()) {
            l.anyState.push_back(index);
            l.anyStateHasExitTransitions = l.anyStateHasExitTransitions || exit;
        } else {
            State& st = l.states[static_cast<std::size_t>(from)];
            st.transitions.push_back(index);
            st.hasExitTransitions = st.hasExitTransitions || exit;
        }
    }
    return l;
}

}  // namespace eng
