/*
 * Forwards static queries to the current InputSystem and holds no state of its own. The system is
 * looked up afresh on each call, so no pointer to it is kept between calls. When the lookup gives
 * null, the && or the conditional stops there and yields false, zero or a zero vector.
 */
#include "platform/input/Input.h"

#include "platform/input/InputSystem.h"

namespace eng {
namespace {
// Never creates the module: a read from inside another module's pass must not add one.
InputSystem* sys() {
    return InputSystem::current();
}
}  // namespace

bool Input::getKey(KeyCode k) {
    return sys() && sys()->key(k);
}
bool Input::getKeyDown(KeyCode k) {
    return sys() && sys()->keyDown(k);
}
bool Input::getKeyUp(KeyCode k) {
    return sys() && sys()->keyUp(k);
}
bool Input::anyKey() {
    return sys() && sys()->anyKey();
}
bool Input::anyKeyDown() {
    return sys() && sys()->anyKeyDown();
}

bool Input::getMouseButton(int b) {
    return sys() && sys()->mouseButton(b);
}
bool Input::getMouseButtonDown(int b) {
    return sys() && sys()->mouseButtonDown(b);
}
bool Input::getMouseButtonUp(int b) {
    return sys() && sys()->mouseButtonUp(b);
}
// The fallback (0, 0) is also a real position, the bottom-left corner, so it doesn't tell whether
// a system is running.
Vec2 Input::mousePosition() {
    return sys() ? sys()->mousePosition() : Vec2(0.0f);
}

int Input::touchCount() {
    return sys() ? sys()->touchCount() : 0;
}

bool Input::gamepadConnected() {
    return sys() && sys()->gamepadConnected();
}
Vec2 Input::gamepadStick() {
    return sys() ? sys()->gamepadStick() : Vec2(0.0f);
}
bool Input::getGamepadButton(GamepadButton b) {
    return sys() && sys()->gamepadButton(b);
}
bool Input::getGamepadButtonDown(GamepadButton b) {
    return sys() && sys()->gamepadButtonDown(b);
}
bool Input::getGamepadButtonUp(GamepadButton b) {
    return sys() && sys()->gamepadButtonUp(b);
}

// Without a system the request is dropped, not kept for later.
void Input::rumble(float strength, float seconds) {
    if (InputSystem* s = sys()) s->rumble(strength, seconds);
}

}  // namespace eng
