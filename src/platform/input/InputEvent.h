#pragma once
// Raw input as a backend delivers it: one small record per platform event, queued on the
// InputSystem and turned into key, pointer, finger and gamepad state at step 2 of the frame.
//
// Screen positions are in pixels with the origin at the bottom-left corner of the window and
// +y up (the SDL backend flips the window's y). Gamepad stick y is +1 when pushed up.
#include <cstdint>

#include "platform/base/Math.h"
#include "platform/input/KeyCode.h"

namespace eng {

// Pointer ids: the mouse is always 0; touches use ids of 1 and above, chosen by the backend
// and kept for as long as the finger touches the screen.
inline constexpr int kMousePointerId = 0;

// Mouse buttons.
inline constexpr int kMouseLeft = 0;
inline constexpr int kMouseRight = 1;
inline constexpr int kMouseMiddle = 2;
inline constexpr int kMouseButtonCount = 3;

struct InputEvent {
    enum class Type : std::uint8_t {
        KeyDown,
        KeyUp,
        PointerDown,   // pointerId, button, position
        PointerMove,   // pointerId, position (a mouse moves with or without a button held)
        PointerUp,     // pointerId, button, position
        GamepadStick,  // stick: the left stick's axes in [-1, 1]
        GamepadButtonDown,
        GamepadButtonUp,
        GamepadConnected,  // flag: connected (true) or removed (false)
        Focus,             // flag: the window gained (true) or lost (false) the focus
        Pause,             // flag: the application is paused (true) or resumed (false)
    };

    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;
    GamepadButton gamepadButton = GamepadButton::South;
    int pointerId = kMousePointerId;
    int button = kMouseLeft;
    Vec2 position{0.0f};
    Vec2 stick{0.0f};
    bool flag = false;

    static InputEvent keyDown(KeyCode k) { return withKey(Type::KeyDown, k); }
    static InputEvent keyUp(KeyCode k) { return withKey(Type::KeyUp, k); }
    static InputEvent pointerDown(Vec2 pos, int id = kMousePointerId, int button = kMouseLeft) {
        return withPointer(Type::PointerDown, pos, id, button);
    }
    static InputEvent pointerMove(Vec2 pos, int id = kMousePointerId) {
        return withPointer(Type::PointerMove, pos, id, kMouseLeft);
    }
    static InputEvent pointerUp(Vec2 pos, int id = kMousePointerId, int button = kMouseLeft) {
        return withPointer(Type::PointerUp, pos, id, button);
    }
    static InputEvent gamepadStick(Vec2 axes) {
        InputEvent e;
        e.type = Type::GamepadStick;
        e.stick = axes;
        return e;
    }
    static InputEvent gamepadButtonDown(GamepadButton b) { return withPad(Type::GamepadButtonDown, b); }
    static InputEvent gamepadButtonUp(GamepadButton b) { return withPad(Type::GamepadButtonUp, b); }
    static InputEvent gamepadConnected(bool connected) { return withFlag(Type::GamepadConnected, connected); }
    static InputEvent focus(bool focused) { return withFlag(Type::Focus, focused); }
    static InputEvent pause(bool paused) { return withFlag(Type::Pause, paused); }

private:
    static InputEvent withKey(Type t, KeyCode k) {
        InputEvent e;
        e.type = t;
        e.key = k;
        return e;
    }
    static InputEvent withPointer(Type t, Vec2 pos, int id, int button) {
        InputEvent e;
        e.type = t;
        e.position = pos;
        e.pointerId = id;
        e.button = button;
        return e;
    }
    static InputEvent withPad(Type t, GamepadButton b) {
        InputEvent e;
        e.type = t;
        e.gamepadButton = b;
        return e;
    }
    static InputEvent withFlag(Type t, bool f) {
        InputEvent e;
        e.type = t;
        e.flag = f;
        return e;
    }
};

// What the pointer hook hands to a UI layer: every pointer down, move and up, in arrival order.
struct PointerEvent {
    enum class Phase : std::uint8_t { Down, Move, Up };
    Phase phase = Phase::Move;
    int pointerId = kMousePointerId;
    int button = kMouseLeft;  // the button that changed (Down/Up); for touches always kMouseLeft
    Vec2 position{0.0f};      // pixels, bottom-left origin
    Vec2 delta{0.0f};         // movement since this pointer's previous event
    bool pressed = false;     // the pointer's primary button (or the touch) is down after this event
    bool isMouse() const { return pointerId == kMousePointerId; }
};

}  // namespace eng
