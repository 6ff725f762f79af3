/*
 * Merges touch, gamepad, keyboard and an optional override into one axis pair, recomputed on each
 * refresh. Touch is the only source with state between refreshes: the held finger's two ids plus
 * the base and knob positions, which touchAxes claims, updates and gives up through release. The
 * other sources are read fresh from the InputSystem passed in. onDisable clears the hold and the
 * axes, so a disabled stick doesn't keep its last deflection.
 */
#include "platform/input/Joystick.h"

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace eng {
namespace {
Vec2 clampLength(Vec2 v, float maxLength) {
    // Shortens v without turning it: with a limit of 1, (1, 1) has length 1.414 and becomes about
    // (0.707, 0.707).
    const float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}
}  // namespace

float Joystick::screenScale() const {
    InputSystem* in = InputSystem::current();
    const Vec2 screen = in ? in->screenSize() : Vec2(kReferenceWidth, kReferenceHeight);
    // The tighter dimension decides: a 540 x 1920 screen gives min(0.5, 1) = 0.5. With no
    // InputSystem the reference size stands in and the scale is 1.
    return std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

void Joystick::onEnable() {
    InputSystem::get().addJoystick(this);
}

void Joystick::onDisable() {
    if (InputSystem* in = InputSystem::current()) in->removeJoystick(this);
    release();
    axes_ = Vec2(0.0f);
    source_ = Source::None;
}

void Joystick::release() {
    fingerId_ = -1;
    fingerIndex_ = -1;
    knob_ = base_;
}

void Joystick::refresh(const InputSystem& input) {
    // Runs even when an override is set, so a finger's hold, release and knob position stay
    // current while its axes are ignored.
    const Vec2 touch = touchAxes(input);
    if (auto over = input.joystickOverride()) {
        axes_ = glm::clamp(*over, Vec2(-1.0f), Vec2(1.0f));
        source_ = Source::Override;
        return;
    }
    struct Candidate {
        Source source;
        Vec2 axes;
    };
    // In tie-break order: the first of equal lengths wins.
    const Candidate candidates[] = {
        {Source::Touch, touch},
        {Source::Gamepad, gamepadAxes(input)},
        {Source::Keyboard, keyboardAxes(input)},
    };
    axes_ = Vec2(0.0f);
    source_ = Source::None;
    float best = 0.0f;
    for (const Candidate& c : candidates) {
        const float len = glm::length(c.axes);
        // Strictly greater, so a source at zero is never picked and an idle stick reports
        // Source::None.
        if (len > best) {
            best = len;
            axes_ = c.axes;
            source_ = c.source;
        }
    }
}

Vec2 Joystick::touchAxes(const InputSystem& input) {
    const Finger* held = nullptr;
    if (fingerId_ >= 0) {
        for (const Finger& f : input.fingers())
            if (f.pointerId == fingerId_ && f.index == fingerIndex_) held = &f;
        // After a release the search below still runs, so another finger that went down this frame
        // can take over at once.
        if (!held || held->up) {
            release();
            held = nullptr;
        }
    }
    if (!held) {
        // Only a finger that goes down can call the stick up: one already on the screen
        // belongs to whatever it started on.
        for (const Finger& f : input.fingers()) {
            if (f.down && !f.up && !f.startedOverUi) {
                held = &f;
                fingerId_ = f.pointerId;
                fingerIndex_ = f.index;
                base_ = f.startScreenPosition;
                break;
            }
        }
    }
    if (!held) return Vec2(0.0f);
    // The floor keeps the division below finite when a size or handleRange is 0. With a range of
    // 110 pixels, a finger 55 to the right gives 0.5; one 220 to the right is clamped to 1 and the
    // knob stops at 110.
    const float range = std::max(handleRangePixels(), 1e-3f);
    const Vec2 deflection = clampLength((held->screenPosition - base_) / range, 1.0f);
    knob_ = base_ + deflection * range;
    return applyDeadZone(deflection);
}

Vec2 Joystick::keyboardAxes(const InputSystem& input) const {
    if (!keyboardInput) return Vec2(0.0f);
    auto on = [&](KeyCode letter, KeyCode arrow) {
        return input.key(letter) || (arrowKeys && input.key(arrow));
    };
    Vec2 v(0.0f);
    if (on(KeyCode::D, KeyCode::RightArrow)) v.x += 1.0f;
    if (on(KeyCode::A, KeyCode::LeftArrow)) v.x -= 1.0f;
    if (on(KeyCode::W, KeyCode::UpArrow)) v.y += 1.0f;
    if (on(KeyCode::S, KeyCode::DownArrow)) v.y -= 1.0f;
    // Diagonals move no faster than straight lines.
    return clampLength(v, 1.0f);
}

Vec2 Joystick::gamepadAxes(const InputSystem& input) const {
    if (!gamepadInput || !input.gamepadConnected()) return Vec2(0.0f);
    return applyDeadZone(clampLength(input.gamepadStick(), 1.0f));
}

Vec2 Joystick::applyDeadZone(Vec2 v) const {
    return glm::length(v) <= deadZone ? Vec2(0.0f) : v;
}

}  // namespace eng
