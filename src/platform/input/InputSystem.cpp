/*
 * Applies queued platform events to key, mouse, touch, finger and gamepad state, once per frame.
 * onInput clears last frame's edges, applies the queue in order, raises the finger notifications
 * and then refreshes the joysticks, so these last two see the frame's final state. Mouse and touch
 * events share one path: each updates the button state, then calls the pointer hook, then updates
 * the finger list. One touch at a time may stand in for the left mouse button, and primaryTouch_
 * records which. Losing the focus or pausing sends releases through the same path.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <exception>

#include "platform/base/Log.h"
#include "platform/input/Joystick.h"
#include "platform/input/Touch.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
InputSystem* g_current = nullptr;
}  // namespace

InputSystem::InputSystem() {
    g_current = this;
}

InputSystem::~InputSystem() {
    // If a newer system has already taken the slot, destroying this one must not clear it.
    if (g_current == this) g_current = nullptr;
}

InputSystem& InputSystem::get() {
    return Runtime::current().moduleOrCreate<InputSystem>();
}

InputSystem* InputSystem::current() {
    return g_current;
}

void InputSystem::push(const InputEvent& event) {
    queue_.push_back(event);
}

// beginFrame has to come first: run after the events, it would wipe the down and up flags they had
// just set.
void InputSystem::onInput() {
    beginFrame();
    // Handlers may push more events (a pointer hook, a test); those wait for the next frame.
    applying_.swap(queue_);
    for (const InputEvent& e : applying_)
        apply(e);
    applying_.clear();
    raiseFingerNotifications();
    refreshJoysticks();
}

void InputSystem::onShutdown() {
    queue_.clear();
    joysticks_.clear();
    pointerEvents_.clear();
}

void InputSystem::beginFrame() {
    keys_.newFrame();
    mouse_.newFrame();
    pad_.newFrame();
    // Fingers lifted last frame stayed listed for that whole frame so readers could see `up`; they
    // go now, which frees their indices.
    std::erase_if(fingers_, [](const Finger& f) { return f.up; });
    const float dt = Time::unscaledDeltaTime();
    for (Finger& f : fingers_) {
        // Rebasing here makes screenDelta the movement over the whole frame, however many moves
        // arrive.
        f.lastScreenPosition = f.screenPosition;
        f.screenDelta = Vec2(0.0f);
        f.down = false;
        f.age += dt;
    }
}

void InputSystem::apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
            if (e.key != KeyCode::None) keys_.press(index(e.key));
            break;
        case T::KeyUp:
            if (e.key != KeyCode::None) keys_.release(index(e.key));
            break;
        case T::PointerDown:
            pointerDown(e);
            break;
        case T::PointerMove:
            pointerMove(e);
            break;
        case T::PointerUp:
            pointerUp(e);
            break;
        case T::GamepadStick:
            // Clamped per axis: (1.2, -0.5) becomes (1, -0.5).
            stick_ = glm::clamp(e.stick, Vec2(-1.0f), Vec2(1.0f));
            // Stick movement or a button press proves that a gamepad is there, even if no connect
            // event came.
            gamepadConnected_ = true;
            break;
        case T::GamepadButtonDown:
            pad_.press(padIndex(e.gamepadButton));
            gamepadConnected_ = true;
            break;
        case T::GamepadButtonUp:
            pad_.release(padIndex(e.gamepadButton));
            break;
        case T::GamepadConnected:
            gamepadConnected_ = e.flag;
            if (!e.flag) {
                // A removed gamepad sends no more events, so its stick and buttons would otherwise
                // stay as they last were.
                stick_ = Vec2(0.0f);
                for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
                    pad_.release(i);
            }
            break;
        case T::Focus:
            focused_ = e.flag;
            // Ups that happen while another window has the focus never reach us.
            if (!e.flag) releaseAll();
            break;
        case T::Pause:
            if (e.flag) releaseAll();
            if (Runtime* engine = Runtime::currentOrNull()) engine->setPaused(e.flag);
            break;
    }
}

void InputSystem::pointerDown(const InputEvent& e) {
    if (e.pointerId == kMousePointerId) {
        if (!validButton(e.button)) return;
        // Measured from the mouse's own last position, since a touch may have moved
        // mousePosition_. With the mouse at (100, 100) and a touch at (500, 900), a mouse event at
        // (110, 100) gives a delta of (10, 0).
        const Vec2 delta = e.position - mouseDevicePosition_;
        mouseDevicePosition_ = mousePosition_ = e.position;
        // A button that is already held is not a new press: the position is updated, but there is
        // no hook call and no new finger.
        if (!mouse_.press(static_cast<std::size_t>(e.button))) return;
        emitPointer(PointerEvent::Phase::Down, e.pointerId, e.button, e.position, delta, true);
        if (e.button == kMouseLeft) fingerDown(e.pointerId, e.position);
        return;
    }
    if (touch(e.pointerId)) return;  // already down: a duplicate from the device
    touches_.push_back({e.pointerId, e.position});
    // Chosen only when a touch goes down. If touches 1 and 2 are down and 1 lifts, 2 is not
    // promoted; the next new touch takes the role.
    if (primaryTouch_ < 0 && !mouse_.held(kMouseLeft)) {
        primaryTouch_ = e.pointerId;
        mousePosition_ = e.position;
        mouse_.press(kMouseLeft);
    }
    emitPointer(PointerEvent::Phase::Down, e.pointerId, kMouseLeft, e.position, Vec2(0.0f), true);
    fingerDown(e.pointerId, e.position);
}

void InputSystem::pointerMove(const InputEvent& e) {
    if (e.pointerId == kMousePointerId) {
        const Vec2 delta = e.position - mouseDevicePosition_;
        mouseDevicePosition_ = mousePosition_ = e.position;
        // The left button may be held by the primary touch; that must not make a hovering mouse
        // look pressed.
        const bool left = mouse_.held(kMouseLeft) && primaryTouch_ < 0;
        emitPointer(PointerEvent::Phase::Move, e.pointerId, kMouseLeft, e.position, delta, left);
        fingerMove(e.pointerId, e.position);
        return;
    }
    TouchPoint* t = touch(e.pointerId);
    if (!t) return;  // a touch we never saw go down
    const Vec2 delta = e.position - t->position;
    t->position = e.position;
    if (primaryTouch_ == e.pointerId) mousePosition_ = e.position;
    emitPointer(PointerEvent::Phase::Move, e.pointerId, kMouseLeft, e.position, delta, true);
    fingerMove(e.pointerId, e.position);
}

void InputSystem::pointerUp(const InputEvent& e) {
    if (e.pointerId == kMousePointerId) {
        if (!validButton(e.button)) return;
        const Vec2 delta = e.position - mouseDevicePosition_;
        mouseDevicePosition_ = mousePosition_ = e.position;
        // An up for a button that isn't held is dropped, such as the real one arriving after
        // releaseAll has already let go.
        if (!mouse_.release(static_cast<std::size_t>(e.button))) return;
        emitPointer(PointerEvent::Phase::Up, e.pointerId, e.button, e.position, delta, false);
        if (e.button == kMouseLeft) fingerUp(e.pointerId, e.position);
        return;
    }
    TouchPoint* t = touch(e.pointerId);
    if (!t) return;
    // Computed before the erase below, which leaves t dangling.
    const Vec2 delta = e.position - t->position;
    std::erase_if(touches_, [&](const TouchPoint& p) { return p.pointerId == e.pointerId; });
    if (primaryTouch_ == e.pointerId) {
        primaryTouch_ = -1;
        mousePosition_ = e.position;
        mouse_.release(kMouseLeft);
    }
    emitPointer(PointerEvent::Phase::Up, e.pointerId, kMouseLeft, e.position, delta, false);
    fingerUp(e.pointerId, e.position);
}

void InputSystem::emitPointer(PointerEvent::Phase phase, int id, int button, Vec2 pos, Vec2 delta,
                              bool pressed) {
    if (pointerEvents_.empty()) return;
    PointerEvent pe;
    pe.phase = phase;
    pe.pointerId = id;
    pe.button = button;
    pe.position = pos;
    pe.delta = delta;
    pe.pressed = pressed;
    pointerEvents_.raise(pe);
}

// Skips lifted fingers, because a pointer that lifts and lands again within a frame has two
// entries in the list.
Finger* InputSystem::liveFinger(int pointerId) {
    for (Finger& f : fingers_)
        if (f.pointerId == pointerId && !f.up) return &f;
    return nullptr;
}

InputSystem::TouchPoint* InputSystem::touch(int pointerId) {
    for (TouchPoint& t : touches_)
        if (t.pointerId == pointerId) return &t;
    return nullptr;
}

void InputSystem::fingerDown(int pointerId, Vec2 pos) {
    if (liveFinger(pointerId)) return;
    // Lowest index no finger in the list holds (lifted ones keep theirs until next frame).
    int idx = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.index == idx; }))
        ++idx;
    // Kept sorted by index: with 0 and 2 in use, the new finger gets 1 and is inserted between
    // them. Inserting may move the others, so pointers to fingers don't survive this call.
    Finger f;
    f.index = idx;
    f.pointerId = pointerId;
    f.screenPosition = f.lastScreenPosition = f.startScreenPosition = pos;
    f.down = true;
    f.startedOverUi = isOverUi(pos);
    auto at = std::find_if(fingers_.begin(), fingers_.end(), [&](const Finger& o) { return o.index > idx; });
    fingers_.insert(at, f);
}

void InputSystem::fingerMove(int pointerId, Vec2 pos) {
    if (Finger* f = liveFinger(pointerId)) {
        f->screenPosition = pos;
        // Measured from the start of the frame, not the previous move: from x = 100, moves to 110
        // and 125 give 25, while the pointer hook sees 10 and then 15.
        f->screenDelta = pos - f->lastScreenPosition;
    }
}

void InputSystem::fingerUp(int pointerId, Vec2 pos) {
    if (Finger* f = liveFinger(pointerId)) {
        f->screenPosition = pos;
        f->screenDelta = pos - f->lastScreenPosition;
        f->up = true;
    }
}

void InputSystem::releaseAll() {
    // release ignores keys that aren't held, so only the held ones get an up flag.
    for (std::size_t i = 0; i < kKeyCodeCount; ++i)
        keys_.release(i);
    for (std::size_t i = 0; i < kGamepadButtonCount; ++i)
        pad_.release(i);
    stick_ = Vec2(0.0f);
    // Touches first, so the primary touch lets go of the left button it holds.
    while (!touches_.empty()) {
        // Copied, because pointerUp erases this entry from touches_; that erase is also what ends
        // the loop.
        const TouchPoint t = touches_.back();
        pointerUp(InputEvent::pointerUp(t.position, t.pointerId));
    }
    for (int b = 0; b < kMouseButtonCount; ++b)
        if (mouse_.held(static_cast<std::size_t>(b)))
            pointerUp(InputEvent::pointerUp(mousePosition_, kMousePointerId, b));
}

const Finger* InputSystem::finger(int idx) const {
    // Looks up by index, not by place in the list: with fingers 0 and 2, finger(2) is the second
    // entry. Fingers lifted this frame are found too.
    for (const Finger& f : fingers_)
        if (f.index == idx) return &f;
    return nullptr;
}

int InputSystem::touchCount() const {
    // Drops as soon as a touch lifts, while fingers() still lists it until the next frame.
    return static_cast<int>(touches_.size());
}

Vec2 InputSystem::screenSize() const {
    Runtime* e = Runtime::currentOrNull();
    return e ? e->screenSize() : Vec2(1080.0f, 1920.0f);
}

bool InputSystem::isOverUi(Vec2 screen) const {
    if (!isOverUi_) return false;
    // A predicate that throws is logged and counts as "not over UI", so the finger going down is
    // still recorded.
    try {
        return isOverUi_(screen);
    } catch (const std::exception& ex) {
        Log::error("UI hit test failed at ({}, {}): {}", screen.x, screen.y, ex.what());
    } catch (...) {
        Log::error("UI hit test failed at ({}, {})", screen.x, screen.y);
    }
    return false;
}

void InputSystem::raiseFingerNotifications() {
    // A copy: handlers may read Touch::fingers() but must see this frame's list as it was.
    const std::vector<Finger> snapshot = fingers_;
    // Three passes, so all downs come before any update and all updates before any up. A new
    // finger still touching gets down and update; one that landed and lifted within the frame gets
    // down and up only.
    for (const Finger& f : snapshot)
        if (f.down) Touch::onFingerDown.raise(f);
    for (const Finger& f : snapshot)
        if (!f.up) Touch::onFingerUpdate.raise(f);
    for (const Finger& f : snapshot)
        if (f.up) Touch::onFingerUp.raise(f);
}

void InputSystem::rumble(float strength, float seconds) {
    // A zero or negative duration is ignored; it does not cancel a waiting request. A valid
    // request replaces the one waiting.
    if (seconds <= 0.0f) return;
    rumble_ = Rumble{std::clamp(strength, 0.0f, 1.0f), seconds};
}

std::optional<InputSystem::Rumble> InputSystem::takeRumble() {
    // Reading empties the slot, so each request is handed out at most once.
    auto r = rumble_;
    rumble_.reset();
    return r;
}

void InputSystem::addJoystick(Joystick* j) {
    if (!j) return;
    // Adding the same joystick twice keeps one entry, so it is refreshed once per frame.
    for (auto& r : joysticks_)
        if (r.get() == j) return;
    joysticks_.emplace_back(j);
}

void InputSystem::removeJoystick(Joystick* j) {
    std::erase_if(joysticks_, [&](const Ref<Joystick>& r) { return !r || r.get() == j; });
}

void InputSystem::refreshJoysticks() {
    std::erase_if(joysticks_, [](const Ref<Joystick>& r) { return !r; });
    // A refresh may disable another joystick: walk a copy (kept for its memory).
    refreshing_.assign(joysticks_.begin(), joysticks_.end());
    for (const auto& r : refreshing_) {
        Joystick* j = r.get();
        // An earlier refresh in this pass may have destroyed this one.
        if (!j) continue;
        // Caught per joystick, so one that fails doesn't keep the rest from updating.
        try {
            j->refresh(*this);
        } catch (const std::exception& ex) {
            Log::error("joystick '{}' failed to update: {}", j->name(), ex.what());
        }
    }
    refreshing_.clear();
}

}  // namespace eng
