/*
 * Plays a controller's states on the transforms below an object. evaluate() is the frame step, and
 * its order matters: transitions without an exit time, the clock and its events, transitions with
 * an exit time, then fade and pose. State time is normalised, so 1.0 is one full pass, and in a
 * looping state it keeps growing. State changes go through enter(), which raises serial_ so that a
 * running event loop can tell it has been overtaken. Pose lists and bindings run parallel to the
 * layout's channels.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorSystem.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {
namespace {

// Returned by reference when no state is playing, so it has to outlive the call.
const std::string kNoState;

// Loops past this many in one frame are not replayed event by event (a frame is capped at
// 0.1 s, so only an absurd speed gets here).
constexpr double kMaxLoopsPerFrame = 64.0;

const char* parameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

Quat blendRotation(const Quat& a, const Quat& b, float k) {
    // The ends return their input untouched, so a finished blend carries no rounding from slerp
    // into the comparison in writePose().
    if (k <= 0.0f) return a;
    if (k >= 1.0f) return b;
    return glm::slerp(a, b, k);
}

}  // namespace

Animator::~Animator() {
    if (listSlot_.list) listSlot_.list->remove(*this);
}

void Animator::onEnable() {
    awayTime_ = 0.0f;
    // The first enable keeps the state and any parameters set since setController(). Later ones
    // start over from the defaults, without a fade from the old pose.
    if (everDisabled_ && controller_) {
        resetParameters();
        fading_ = false;
        enter(layout_->defaultState, 0.0, true, 0.0f);
    }
    AnimatorSystem::current().add(*this);
}

void Animator::onDisable() {
    everDisabled_ = true;
    if (listSlot_.list) listSlot_.list->remove(*this);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // A bare pointer into the controller, kept alive by controller_, so the two must change
    // together.
    layout_ = controller_ ? &controller_->layout() : nullptr;
    bound_ = false;
    bindings_.clear();
    fading_ = false;
    state_ = -1;
    time_ = 0.0;
    // Raised even when the controller is taken away, so that fireEvents() stops if one of its
    // handlers did this.
    ++serial_;
    params_.clear();
    if (!controller_) return;
    // The pose lists get their room now, while the object is being made: a pooled goblin binds
    // on the first frame it is out, which then allocates nothing.
    const std::size_t channels = layout_->channels.size();
    bindings_.reserve(channels);
    pose_.reserve(channels);
    fromPose_.reserve(channels);
    scratch_.reserve(channels);
    resetParameters();
    if (layout_->defaultState >= 0) enter(layout_->defaultState, 0.0, true, 0.0f);
}

void Animator::resetParameters() {
    retest_ = true;
    const auto& defs = controller_->parameters();
    // One slot per parameter, in the controller's order, so layout indices can be used on it
    // directly. Each slot gets all three defaults; the parameter's type decides which field is
    // read.
    params_.assign(defs.size(), ParamValue{});
    for (std::size_t i = 0; i < defs.size(); ++i) {
        params_[i].f = defs[i].defaultFloat;
        params_[i].i = defs[i].defaultInt;
        params_[i].b = defs[i].defaultBool;
    }
}

// ---- parameters ----

int Animator::find(std::string_view name, AnimatorParameterType type) const {
    // Gives the parameter's index, or -1 for no controller, an unknown name or a wrong type.
    // Setters then do nothing and getters return zero or false.
    if (!controller_) {
        if (!warnedNoController_) {
            // Warnings about names are remembered by the controller; with none, the animator needs
            // a flag of its own.
            warnedNoController_ = true;
            Log::warn("animator on '{}' has no controller; parameter '{}' ignored", this->name(), name);
        }
        return -1;
    }
    const int i = controller_->parameterIndex(name);
    if (i < 0) {
        controller_->warnOnce(fmt::format("animator controller '{}' has no parameter '{}'; ignored",
                                          controller_->name(), name));
        return -1;
    }
    const auto actual = controller_->parameters()[static_cast<std::size_t>(i)].type;
    if (actual != type) {
        controller_->warnOnce(
            fmt::format("animator controller '{}': parameter '{}' is a {}, not a {}; ignored",
                        controller_->name(), name, parameterTypeName(actual), parameterTypeName(type)));
        return -1;
    }
    return i;
}

// The shared path of the setters. The member pointer picks the field, and the type check in find()
// keeps bools and triggers apart although both are stored in b.
template <class V>
void Animator::setValue(std::string_view name, AnimatorParameterType type, V ParamValue::*field, V value) {
    const int i = find(name, type);
    if (i < 0) return;
    // Setting the same value again leaves retest_ alone, so a script that writes an unchanged
    // parameter every frame does not cause the conditions to be tested again.
    V& slot = params_[static_cast<std::size_t>(i)].*field;
    if (!(slot == value)) retest_ = true;  // a NaN never equals itself: it counts as a change
    slot = value;
}

void Animator::setFloat(std::string_view name, float value) {
    setValue(name, AnimatorParameterType::Float, &ParamValue::f, value);
}
float Animator::getFloat(std::string_view name) const {
    int i = find(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::setBool(std::string_view name, bool value) {
    setValue(name, AnimatorParameterType::Bool, &ParamValue::b, value);
}
bool Animator::getBool(std::string_view name) const {
    int i = find(name, AnimatorParameterType::Bool);
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}
void Animator::setInteger(std::string_view name, int value) {
    setValue(name, AnimatorParameterType::Int, &ParamValue::i, value);
}
int Animator::getInteger(std::string_view name) const {
    int i = find(name, AnimatorParameterType::Int);
    return i >= 0 ? params_[static_cast<std::size_t>(i)].i : 0;
}
// A trigger is a bool that stays set until a transition uses it, resetTrigger() clears it or the
// parameters are reset, so it can be set before the state that waits for it.
void Animator::setTrigger(std::string_view name) {
    setValue(name, AnimatorParameterType::Trigger, &ParamValue::b, true);
}
void Animator::resetTrigger(std::string_view name) {
    setValue(name, AnimatorParameterType::Trigger, &ParamValue::b, false);
}
// True for a parameter of any type, and an unknown name gives no warning.
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

// ---- playback ----

const std::string& Animator::currentStateName() const {
    if (!controller_ || state_ < 0) return kNoState;
    return controller_->state(state_).name;
}

void Animator::play(std::string_view state, float normalizedTime) {
    crossFade(state, 0.0f, normalizedTime);
}

void Animator::crossFade(std::string_view state, float seconds, float normalizedTime) {
    if (!controller_) {
        Log::warn("animator on '{}' has no controller; cannot play '{}'", name(), state);
        return;
    }
    const int i = controller_->stateIndex(state);
    if (i < 0) {
        controller_->warnOnce(
            fmt::format("animator controller '{}' has no state '{}'", controller_->name(), state));
        return;
    }
    // Takes effect at once, and naming the current state restarts it. The start is inclusive, so
    // an event exactly at normalizedTime still fires.
    enter(i, normalizedTime, true, seconds);
}

void Animator::enter(int state, double time, bool inclusive, float fade) {
    // A fade needs a pose to start from, which exists only once bound. pose_ may itself be a
    // half-done fade, so interrupting one carries on from what is shown without a jump.
    if (fade > 0.0f && bound_ && state_ >= 0) {
        // Hold the pose on screen now and blend from it.
        fromPose_ = pose_;
        fading_ = true;
        fadeElapsed_ = 0.0f;
        fadeDuration_ = fade;
    } else {
        fading_ = false;
    }
    state_ = state;
    time_ = time;
    // An empty interval, so a looping state cannot pass an exit time before advance() has moved
    // its clock.
    lastPrev_ = lastCur_ = time;
    entryInclusive_ = inclusive;
    ++serial_;
    retest_ = true;
}

float Animator::stateRate(const State& s) const {
    float r = s.speed * speed_;
    // The parameter multiplies the other speeds: 0 holds the state still and a negative value
    // plays it backward.
    if (s.speedParameter >= 0) r *= params_[static_cast<std::size_t>(s.speedParameter)].f;
    return r;
}

// Finds the one or two motions around the blend parameter; second = -1 means first plays alone.
// Thresholds must ascend. With thresholds 0, 2 and 6, a value of 3 gives motions 1 and 2 with
// weight 0.25, and 7 gives motion 2 alone. A NaN fails all the comparisons and leaves motion 0.
void Animator::blendPair(const State& s, int& first, int& second, float& weight) const {
    first = 0;
    second = -1;
    weight = 0.0f;
    const int n = static_cast<int>(s.motions.size());
    if (n <= 1 || s.blendParameter < 0) return;
    const float p = params_[static_cast<std::size_t>(s.blendParameter)].f;
    if (p <= s.motions.front().threshold) return;
    if (p >= s.motions.back().threshold) {
        first = n - 1;
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const float a = s.motions[static_cast<std::size_t>(i)].threshold;
        const float b = s.motions[static_cast<std::size_t>(i + 1)].threshold;
        if (p >= a && p < b) {
            first = i;
            second = i + 1;
            weight = b > a ? (p - a) / (b - a) : 1.0f;
            return;
        }
    }
}

double Animator::stateLength(const State& s) const {
    int a = 0, b = -1;
    float w = 0.0f;
    blendPair(s, a, b, w);
    // A missing motion or clip counts as one second, so the clock still runs and advance() does
    // not divide by zero.
    auto len = [&](int i) {
        if (i < 0 || i >= static_cast<int>(s.motions.size())) return 1.0;
        const AnimationClip* c = s.motions[static_cast<std::size_t>(i)].clip;
        return c ? static_cast<double>(c->length()) : 1.0;
    };
    // Lengths of 1 s and 2 s at weight 0.25 give 1.25 s. Both motions share one normalised clock,
    // so they stay in step while the weight changes.
    return b < 0 ? len(a) : len(a) * (1.0 - w) + len(b) * w;
}

// Events come from the heavier motion alone, so a blend of two clips does not send both sets. At
// exactly 0.5 the first one is chosen.
const AnimatorController::Motion* Animator::dominantMotion(const State& s) const {
    if (s.motions.empty()) return nullptr;
    int a = 0, b = -1;
    float w = 0.0f;
    blendPair(s, a, b, w);
    return &s.motions[static_cast<std::size_t>(b >= 0 && w > 0.5f ? b : a)];
}

void Animator::evaluateAway(float dt, bool due) {
    // Banked before the test, so a due turn includes this frame: three frames of 0.02 s away and
    // then a due one advance by 0.08 s.
    awayTime_ += dt;
    if (due) evaluate(0.0f);
}

void Animator::evaluate(float dt) {
    // Time held back while away is made up now (in view again, or its turn while away).
    dt += awayTime_;
    // Cleared before the early return below, so time banked while nothing can play is dropped and
    // causes no jump later.
    awayTime_ = 0.0f;
    if (!layout_ || state_ < 0 || gameObject().isBeingDestroyed()) return;
    if (!bound_) bind();
    // Runs before the clock moves, so a parameter set earlier in the frame changes the state in
    // this same frame.
    tryTransitions(false);
    advance(dt);
    // An event handler may have taken the controller away or given another one.
    if (!layout_ || state_ < 0) return;
    // A handler that set another controller left bound_ false, and the pose lists must match the
    // new channels before they are used.
    if (!bound_) bind();
    tryTransitions(true);
    // A fade begun in this frame is charged the whole frame: a 0.2 s fade at dt 0.05 shows a
    // quarter of the new pose straight away.
    if (fading_) {
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) fading_ = false;
    }
    computePose();
    writePose();
}

void Animator::advance(float dt) {
    const State& s = layout_->states[static_cast<std::size_t>(state_)];
    const float rate = stateRate(s);
    const double prev = time_;
    // Seconds become passes: 0.1 s at rate 2 in a state 0.5 s long adds 0.4.
    time_ += static_cast<double>(dt) * rate / stateLength(s);
    // A one-shot stops at either end. A looping clock is not wrapped, because its whole part tells
    // fireEvents() which pass it is in.
    if (!s.loops) time_ = std::clamp(time_, 0.0, 1.0);
    lastPrev_ = prev;
    lastCur_ = time_;
    // Used up by the first advance after entry, so an event at the starting moment is not sent
    // again next frame.
    const bool inclusive = entryInclusive_;
    entryInclusive_ = false;
    // The second test lets an event at the start fire even when dt is zero. Playback that is
    // backward or held sends no events.
    if (time_ > prev || (inclusive && rate > 0.0f)) {
        if (const Motion* m = dominantMotion(s); m && m->clip && !m->clip->events().empty())
            fireEvents(*m, prev, time_, inclusive);
    }
}

void Animator::fireEvents(const Motion& m, double from, double to, bool inclusive) {
    const AnimationClip& clip = *m.clip;
    const double length = clip.length();
    const bool loops = layout_->states[static_cast<std::size_t>(state_)].loops;
    const unsigned serial = serial_;
    // Event times are laid out on the unwrapped clock, pass by pass. In a looping 0.7 s clip an
    // event at 0.35 s sits at k + 0.5, so going from 1.4 to 2.6 fires it at 1.5 and at 2.5.
    double kFirst = loops ? std::floor(from) : 0.0;
    const double kLast = loops ? std::floor(to) : 0.0;
    // Keeps the most recent passes and drops the older ones.
    if (kLast - kFirst > kMaxLoopsPerFrame) kFirst = kLast - kMaxLoopsPerFrame;
    for (double k = kFirst; k <= kLast; k += 1.0) {
        for (const AnimationEvent& e : clip.events()) {
            const double at = k + static_cast<double>(e.time) / length;
            if (at > to) break;  // events are sorted by time
            // The interval leaves out its start and includes its end, so an event right on a frame
            // boundary fires in one of the two frames and not in both.
            if (at < from || (at == from && !inclusive)) continue;
            if (gameObject().sendMessage(e.operation) == 0)
                controller_->warnOnce(
                    fmt::format("animation event '{}' of clip '{}' found no receiver on '{}'", e.operation,
                                clip.name(), name()));
            // The handler may have switched state, disabled us or swapped the controller.
            if (serial_ != serial || !isActiveAndEnabled()) return;
        }
    }
}

bool Animator::exitReached(const State& s, float exitTime) const {
    const double e = exitTime;
    // Once reached this stays true, so a finished one-shot can still leave when its conditions
    // hold later. A looping state gets its chance only in the frame that crosses the exit time.
    if (!s.loops) return lastCur_ >= e;
    if (lastCur_ <= lastPrev_) return false;
    // The first pass of e (+ whole loops) after the previous time.
    double k = std::floor(lastPrev_ - e) + 1.0;
    // From 1.6 to 1.8 with exit time 0.75, k is 1 and 1.75 has been passed. The floor at zero is
    // for exit times above 1: from a clock at 0, an exit time of 1.5 waits for 1.5 and does not
    // match at 0.5.
    if (k < 0.0) k = 0.0;
    return e + k <= lastCur_;
}

// The conditions are joined by "and", so an empty list holds.
bool Animator::conditionsHold(const Transition& t) const {
    for (const auto& c : t.conditions) {
        const ParamValue& p = params_[static_cast<std::size_t>(c.parameter)];
        const auto type = controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
        const float value = type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If:
                ok = p.b;
                break;
            case ConditionMode::IfNot:
                ok = !p.b;
                break;
            case ConditionMode::Greater:
                ok = value > c.threshold;
                break;
            case ConditionMode::Less:
                ok = value < c.threshold;
                break;
            case ConditionMode::Equals:
                // Equality uses the whole-number field, and the threshold is cut toward zero, so
                // 2.9 compares as 2.
                ok = p.i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEqual:
                ok = p.i != static_cast<int>(c.threshold);
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::tryTransitions(bool exitPhase) {
    const State& s = layout_->states[static_cast<std::size_t>(state_)];
    // Without an exit time a transition reads the parameters and the state only: unchanged
    // since they were last found wanting, they still are.
    if (!exitPhase && !retest_) return false;
    // Spares the common case a walk through the lists when neither this state nor the any-state
    // list has an exit time to check.
    if (exitPhase && !s.hasExitTransitions && !layout_->anyStateHasExitTransitions) return false;
    // Cleared before testing, because taking a transition sets it again through enter(); clearing
    // afterwards would leave the new state's transitions untested.
    if (!exitPhase) retest_ = false;
    auto consider = [&](int index, bool anyState) {
        const Transition& t = layout_->transitions[static_cast<std::size_t>(index)];
        // Puts a transition in one of the two phases, so it is not considered twice in a frame.
        if (t.hasExitTime != exitPhase) return false;
        // Without this, a condition that stays true would keep restarting the state it leads to.
        if (anyState && t.to == state_ && !t.toSelf) return false;
        if (exitPhase && !exitReached(s, t.exitTime)) return false;
        if (!conditionsHold(t)) return false;
        take(t);
        return true;
    };
    // Any-state transitions go before the state's own, and the first match in list order wins. At
    // most one is taken per phase, so a chain of states moves on step by step.
    for (int i : layout_->anyState)
        if (consider(i, true)) return true;
    for (int i : s.transitions)
        if (consider(i, false)) return true;
    return false;
}

void Animator::take(const Transition& t) {
    // Triggers are used up by the transition that tested them.
    for (const auto& c : t.conditions)
        if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorParameterType::Trigger)
            params_[static_cast<std::size_t>(c.parameter)].b = false;
    const State& from = layout_->states[static_cast<std::size_t>(state_)];
    const State& to = layout_->states[static_cast<std::size_t>(t.to)];
    double start = t.offset;
    if (t.keepTime) {
        start = time_;
        if (!to.loops) {
            // Drops the finished passes: a looping clock at 2.3 enters a one-shot at 0.3. Without
            // this the clamp below would put it at its end.
            if (from.loops) start -= std::floor(start);
            start = std::clamp(start, 0.0, 1.0);
        }
    } else if (!to.loops && t.offset == 0.0f && stateRate(to) < 0.0f) {
        start = 1.0;  // a one-shot played backward starts from its end
    }
    // With keepTime the clock carries straight on, so the start is exclusive and an event at that
    // very moment is not sent a second time.
    enter(t.to, start, !t.keepTime, t.duration);
}

// ---- pose ----

Transform* Animator::resolve(const std::string& path) const {
    Transform* t = &transform();
    if (path.empty()) return t;
    if (path.find('/') == std::string::npos) {
        if (Transform* c = t->find(path)) return c;
        // Not a direct child: look anywhere below, depth first.
        std::vector<Transform*> stack(t->children().rbegin(), t->children().rend());
        while (!stack.empty()) {
            Transform* c = stack.back();
            stack.pop_back();
            if (c->gameObject().name() == path) return c;
            // Children are pushed in reverse so that the first child comes off first; with
            // duplicate names the first in depth-first order is returned.
            stack.insert(stack.end(), c->children().rbegin(), c->children().rend());
        }
        return nullptr;
    }
    std::size_t begin = 0;
    // "Body/HammerPivot" looks up characters 0 to 3, then 5 to 15. After the last part begin is
    // one past the size and ends the walk, as does a name that is not found.
    while (t && begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        t = t->find(std::string_view(path).substr(begin, end - begin));
        begin = end + 1;
    }
    return t;
}

void Animator::bind() {
    bound_ = true;
    const auto& channels = layout_->channels;
    // A path that is not found keeps its empty binding, so bindings still line up with channels by
    // index.
    bindings_.assign(channels.size(), Binding{});
    for (std::size_t i = 0; i < channels.size(); ++i) {
        Transform* t = resolve(channels[i].path);
        if (!t) {
            controller_->warnOnce(
                fmt::format("animator controller '{}': '{}' has no transform at '{}'; that curve "
                            "is skipped",
                            controller_->name(), name(), channels[i].path));
            continue;
        }
        Binding& b = bindings_[i];
        // The rest pose is whatever the transform holds now. Relative curves build on it, so
        // binding has to come before this animator writes its first pose.
        b.target = Ref<Transform>(t);
        switch (channels[i].property) {
            case CurveProperty::LocalPosition:
                b.rest.v = t->localPosition();
                break;
            case CurveProperty::LocalRotation:
                b.rest.q = t->localRotation();
                break;
            case CurveProperty::LocalScale:
                b.rest.v = t->localScale();
                break;
        }
    }
    // The three lists get one entry per binding and start at rest, so a fade or blend reads valid
    // values from the first frame.
    pose_.resize(bindings_.size());
    for (std::size_t i = 0; i < bindings_.size(); ++i)
        pose_[i] = bindings_[i].rest;
    fromPose_ = pose_;
    scratch_ = pose_;
}

void Animator::rebind() {
    if (!layout_) return;
    // Takes the current values, animated or not, as the new rest pose. State, clock and parameters
    // carry on.
    bind();
}

void Animator::sampleMotion(const Motion& m, double time, bool loops, std::vector<PoseValue>& out) const {
    if (!m.clip) return;
    const AnimationClip& clip = *m.clip;
    // A looping 2.25 gives phase 0.25, which is 0.2 s in a 0.8 s clip. A one-shot is clamped
    // instead, so at 1.0 it shows its last key and does not wrap to the first.
    const double phase = loops ? time - std::floor(time) : std::clamp(time, 0.0, 1.0);
    const float at = static_cast<float>(phase * clip.length());
    const auto& curves = clip.curves();
    for (std::size_t i = 0; i < curves.size(); ++i) {
        const ClipCurve& c = curves[i];
        // curveChannel runs parallel to the clip's curves and needs an entry for each one.
        // Channels without a curve in this clip are left as the caller filled them.
        const std::size_t ch = static_cast<std::size_t>(m.curveChannel[i]);
        const PoseValue& rest = bindings_[ch].rest;
        PoseValue& o = out[ch];
        switch (c.property) {
            case CurveProperty::LocalPosition: {
                Vec3 v = c.sampleVec(at);
                o.v = c.options.relative ? rest.v + v : v;
                break;
            }
            case CurveProperty::LocalScale: {
                Vec3 v = c.sampleVec(at);
                o.v = c.options.relative ? rest.v * v : v;
                break;
            }
            case CurveProperty::LocalRotation: {
                Quat q = c.sampleQuat(at);
                // Multiplying on the right turns about the rest pose's own axes. The order
                // matters, since rotations do not commute.
                o.q = c.options.relative ? rest.q * q : q;
                break;
            }
        }
    }
}

void Animator::computePose() {
    const State& s = layout_->states[static_cast<std::size_t>(state_)];
    const std::size_t n = bindings_.size();
    // Starting from rest returns a transform that the last state moved and this one does not
    // animate, where it would otherwise stay stuck.
    for (std::size_t i = 0; i < n; ++i)
        pose_[i] = bindings_[i].rest;
    if (s.motions.empty()) return;
    int a = 0, b = -1;
    float w = 0.0f;
    blendPair(s, a, b, w);
    sampleMotion(s.motions[static_cast<std::size_t>(a)], time_, s.loops, pose_);
    const auto& channels = layout_->channels;
    if (b >= 0) {
        // The second motion gets its own copy of the rest pose, so a channel that just one of the
        // two clips animates blends toward rest.
        for (std::size_t i = 0; i < n; ++i)
            scratch_[i] = bindings_[i].rest;
        sampleMotion(s.motions[static_cast<std::size_t>(b)], time_, s.loops, scratch_);
        for (std::size_t i = 0; i < n; ++i) {
            if (channels[i].property == CurveProperty::LocalRotation)
                pose_[i].q = blendRotation(pose_[i].q, scratch_[i].q, w);
            else
                pose_[i].v = pose_[i].v * (1.0f - w) + scratch_[i].v * w;
        }
    }
    // Applied after the motion blend, to the whole pose. The old pose is a still image while the
    // new state keeps playing: 0.05 s into a 0.2 s fade gives k = 0.25.
    if (fading_ && fadeDuration_ > 0.0f) {
        const float k = std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
        for (std::size_t i = 0; i < n; ++i) {
            if (channels[i].property == CurveProperty::LocalRotation)
                pose_[i].q = blendRotation(fromPose_[i].q, pose_[i].q, k);
            else
                pose_[i].v = fromPose_[i].v * (1.0f - k) + pose_[i].v * k;
        }
    }
}

void Animator::writePose() {
    const auto& channels = layout_->channels;
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        // Null for a channel whose path was not found. The comparisons below use the transform's
        // live value and not the last pose, so a change made by other code in between is
        // overwritten.
        Transform* t = bindings_[i].target.get();
        if (!t) continue;
        const PoseValue& p = pose_[i];
        // Unchanged values are not written, so a still pose costs no transform refresh.
        switch (channels[i].property) {
            case CurveProperty::LocalPosition:
                if (t->localPosition() != p.v) t->setLocalPosition(p.v);
                break;
            case CurveProperty::LocalRotation:
                if (t->localRotation() != p.q) t->setLocalRotation(p.q);
                break;
            case CurveProperty::LocalScale:
                if (t->localScale() != p.v) t->setLocalScale(p.v);
                break;
        }
    }
}

}  // namespace eng
