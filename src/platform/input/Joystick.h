#pragma once
// Joystick: the floating on-screen stick. It appears where a finger goes down (unless the
// finger started over interactive UI), its knob follows the finger within the handle range,
// and it vanishes with both axes back at 0 when that finger lifts. Keyboard (WASD, arrows)
// and a gamepad's left stick drive the same axes; the source with the largest deflection this
// frame wins (ties: touch, then gamepad, then keyboard). A joystick override on the
// InputSystem beats all of them.
//
// The InputSystem refreshes every enabled Joystick at step 2, so Update reads this frame's
// axes. Drawing is someone else's job: the base/knob positions and sizes are exposed in screen
// pixels (origin bottom-left) for a UI layer to draw.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class InputSystem;

class Joystick : public Component {
public:
    enum class Source { None, Touch, Keyboard, Gamepad, Override };

    // Layout at the 1080 x 1920 reference canvas; scaled by the screen like the UI (the
    // smaller of width / 1080 and height / 1920).
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    float baseSize = 220.0f;  // diameter of the base
    float knobSize = 110.0f;  // diameter of the knob
    // Knob travel for full deflection, as a fraction of the base radius.
    float handleRange = 1.0f;
    // Deflections of this length or less read as 0 on both axes; beyond it they pass
    // unchanged (no rescaling), so small values near the edge of the zone are possible.
    float deadZone = 0.1f;
    bool keyboardInput = true;  // WASD
    bool arrowKeys = true;      // the arrow keys as well as WASD
    bool gamepadInput = true;

    // Each axis in [-1, 1]; the vector's length is at most 1.
    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vec2 axes() const { return axes_; }
    Source source() const { return source_; }

    // Shown while a finger holds it.
    bool visible() const { return fingerId_ >= 0; }
    int fingerIndex() const { return visible() ? fingerIndex_ : -1; }
    Vec2 baseScreenPosition() const { return base_; }
    Vec2 knobScreenPosition() const { return knob_; }
    float screenScale() const;
    float baseRadiusPixels() const { return 0.5f * baseSize * screenScale(); }
    float knobRadiusPixels() const { return 0.5f * knobSize * screenScale(); }
    // Knob travel in pixels for full deflection.
    float handleRangePixels() const { return baseRadiusPixels() * handleRange; }

    // Called by the InputSystem once per frame.
    void refresh(const InputSystem& input);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void release();
    Vec2 touchAxes(const InputSystem& input);
    Vec2 keyboardAxes(const InputSystem& input) const;
    Vec2 gamepadAxes(const InputSystem& input) const;
    Vec2 applyDeadZone(Vec2 v) const;

    Vec2 axes_{0.0f};
    Source source_ = Source::None;
    int fingerId_ = -1;  // pointer id of the finger holding it
    int fingerIndex_ = -1;
    Vec2 base_{0.0f};
    Vec2 knob_{0.0f};
};

}  // namespace eng
