#pragma once
// Input: what game code asks about keys, the mouse, touches and the gamepad. All answers
// describe the current frame as step 2 left it; with no input system running everything
// reads as released. Fingers and their notifications are on Touch, axes on Joystick.
#include "platform/base/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"

namespace eng {

class Input {
public:
    // Held now.
    static bool getKey(KeyCode key);
    // Went down this frame (true in that frame only).
    static bool getKeyDown(KeyCode key);
    // Went up this frame.
    static bool getKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Buttons 0 left, 1 right, 2 middle. On a touch screen the first finger is button 0.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    // Pixels, origin bottom-left.
    static Vec2 mousePosition();

    // Touch-screen fingers touching now (the mouse does not count here; it does in Touch).
    static int touchCount();

    static bool gamepadConnected();
    // Left stick, each axis in [-1, 1], y up.
    static Vec2 gamepadStick();
    static bool getGamepadButton(GamepadButton button);
    static bool getGamepadButtonDown(GamepadButton button);
    static bool getGamepadButtonUp(GamepadButton button);
    // Asks the backend for a short gamepad rumble (strength 0..1); headless keeps the request.
    static void rumble(float strength, float seconds);
};

}  // namespace eng
