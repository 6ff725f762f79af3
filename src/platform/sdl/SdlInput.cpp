/*
 * Turns SDL events into engine events appended to the caller's list. translate() looks at the
 * event type, handles keys itself and hands mouse, finger and controller events to their own
 * handlers. Positions depend on the sizes last given to setSizes(), so that call has to precede
 * the first pointer event and follow a resize. One controller is held at a time: its add event
 * opens it, later events are matched by instance id, and its removal lets another connected one
 * take over.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/sdl/StickFilter.h"

namespace eng {

SdlInput::~SdlInput() {
    close();
}

void SdlInput::open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        // Leaving subsystem_ false keeps close() from quitting a subsystem that never started.
        // Mouse, touch and keys do not depend on it.
        Log::info("no game controller support ({})", SDL_GetError());
        return;
    }
    subsystem_ = true;
    // Already-connected controllers arrive as SDL_CONTROLLERDEVICEADDED events.
}

void SdlInput::close() {
    // The controller handle belongs to the subsystem, so it has to go first. No disconnect event
    // is sent here, unlike in closeController().
    if (pad_) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    subsystem_ = false;
}

void SdlInput::setSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    // At least 1 in each direction: toPixels() divides by the window size, and a 0 there would
    // give infinite or NaN positions.
    window_ = glm::max(windowPoints, Vec2(1.0f));
    drawable_ = glm::max(drawablePixels, Vec2(1.0f));
}

Vec2 SdlInput::toPixels(float x, float y) const {
    // The scale covers high-density displays, and the subtraction turns y upwards. With a 400x300
    // window and an 800x600 drawable, the point (10, 20) becomes (20, 600 - 40) = (20, 560).
    const Vec2 s = drawable_ / window_;
    return Vec2(x * s.x, drawable_.y - y * s.y);
}

KeyCode SdlInput::keyFor(SDL_Scancode sc) {
    // Each range test carries the offset from SDL's first code over to the engine's, so C, two
    // after A, becomes KeyCode::A + 2. This needs the KeyCode letters, Alpha1 to Alpha9 and F1 to
    // F12 to stay in unbroken runs.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9 then 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Enter;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::Enter;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftCtrl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightCtrl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        // Scancodes name physical keys, so the equals key counts as Plus with or without Shift.
        case SDL_SCANCODE_EQUALS:
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::Plus;
        case SDL_SCANCODE_MINUS:
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::Minus;
        default:
            return KeyCode::None;
    }
}

std::optional<GamepadButton> SdlInput::buttonFor(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return GamepadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return GamepadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return GamepadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return GamepadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return GamepadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return GamepadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return GamepadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return GamepadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return GamepadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return GamepadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GamepadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GamepadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GamepadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GamepadButton::DpadRight;
        default:
            return std::nullopt;
    }
}

void SdlInput::openController(int deviceIndex, std::vector<InputEvent>& out) {
    // While one controller is open, further ones are ignored. Joysticks for which SDL has no
    // controller mapping are passed over too.
    if (pad_ || !SDL_IsGameController(deviceIndex)) return;
    pad_ = SDL_GameControllerOpen(deviceIndex);
    if (!pad_) {
        Log::warn("game controller {} cannot be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices shift as controllers come and go, while the instance id stays the same for
    // one connection, and later events carry that id.
    padId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
    // Axis events bring one axis at a time, so a value left from an earlier controller would be
    // mixed into this one's first reading.
    rawX_ = rawY_ = 0;
    stick_ = Vec2(0.0f);
    const char* name = SDL_GameControllerName(pad_);
    Log::info("game controller connected: {}", name ? name : "unnamed");
    out.push_back(InputEvent::gamepadConnected(true));
}

void SdlInput::closeController(std::vector<InputEvent>& out) {
    if (!pad_) return;
    SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    padId_ = -1;
    stick_ = Vec2(0.0f);
    // Sent before the search, so the list holds the disconnect first and then the connect of a
    // replacement. The search goes on past controllers that fail to open and stops at the first
    // that opens.
    out.push_back(InputEvent::gamepadConnected(false));
    // Carry on with another connected controller, if there is one.
    for (int i = 0; i < SDL_NumJoysticks() && !pad_; ++i)
        openController(i, out);
}

void SdlInput::rumble(float strength, float seconds) {
    if (!pad_ || strength <= 0.0f || seconds <= 0.0f) return;
    // The clamp keeps the product within Uint16: strength 0.5 gives 32767, and 1 or more gives
    // 65535. Both motors get the same level.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    const auto ms = static_cast<Uint32>(std::min(seconds, 10.0f) * 1000.0f);
    SDL_GameControllerRumble(pad_, level, level, ms);
}

namespace {
int mouseButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return kMouseLeft;
        case SDL_BUTTON_RIGHT:
            return kMouseRight;
        case SDL_BUTTON_MIDDLE:
            return kMouseMiddle;
        default:
            return -1;
    }
}
}  // namespace

void SdlInput::translate(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            translateMouse(e, out);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            translateFinger(e, out);
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL repeat SDL_KEYDOWN; dropping the repeats leaves one keyDown per
            // press.
            if (e.key.repeat) return;
            const KeyCode k = keyFor(e.key.keysym.scancode);
            if (k == KeyCode::None) return;
            out.push_back(e.type == SDL_KEYDOWN ? InputEvent::keyDown(k) : InputEvent::keyUp(k));
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            translateController(e, out);
            return;
        default:
            return;
    }
}

void SdlInput::translateMouse(const SDL_Event& e, std::vector<InputEvent>& out) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        out.push_back(InputEvent::pointerMove(
            toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID) return;
    const int b = mouseButton(e.button.button);
    if (b < 0) return;
    const Vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::pointerDown(p, kMousePointerId, b)
                                                : InputEvent::pointerUp(p, kMousePointerId, b));
}

void SdlInput::translateFinger(const SDL_Event& e, std::vector<InputEvent>& out) {
    // Touches come as fractions of the window, so they scale by the drawable directly, without
    // toPixels(). On a 1000x2000 drawable, (0.25, 0.1) becomes (250, 1800).
    const Vec2 p(e.tfinger.x * drawable_.x, (1.0f - e.tfinger.y) * drawable_.y);
    const auto device = static_cast<std::int64_t>(e.tfinger.touchId);
    const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        out.push_back(InputEvent::pointerDown(p, fingers_.press(device, finger)));
    } else if (e.type == SDL_FINGERMOTION) {
        // A finger the map does not know, for example after forgetFingers(), yields no id, and its
        // motion and lift are dropped.
        if (auto id = fingers_.find(device, finger)) out.push_back(InputEvent::pointerMove(p, *id));
    } else if (auto id = fingers_.release(device, finger)) {
        out.push_back(InputEvent::pointerUp(p, *id));
    }
}

void SdlInput::translateController(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In an add event, which is a device index; in a removal event it is an instance id,
            // hence the comparison with padId_ there.
            openController(e.cdevice.which, out);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ && e.cdevice.which == padId_) closeController(out);
            return;
        case SDL_CONTROLLERAXISMOTION: {
            if (!pad_ || e.caxis.which != padId_) return;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                rawX_ = e.caxis.value;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                rawY_ = e.caxis.value;
            else
                return;
            // Both axes go in together, the new one and the remembered one, because the dead zone
            // is radial. Other axes have already returned above.
            const Vec2 s = StickFilter::fromRaw(rawX_, rawY_);
            // Sensor noise moves the raw value all the time; only real changes become events.
            if (glm::length(s - stick_) < 1.0f / 512.0f) return;
            // This holds the last value sent, not the last one read, so slow drift adds up until
            // it passes the threshold. Along one axis that takes 64 raw steps, as 64 / 32767 is
            // just over 1 / 512.
            stick_ = s;
            out.push_back(InputEvent::gamepadStick(s));
            return;
        }
        default:  // a button
            if (!pad_ || e.cbutton.which != padId_) return;
            if (auto b = buttonFor(e.cbutton.button))
                out.push_back(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::gamepadButtonDown(*b)
                                                                 : InputEvent::gamepadButtonUp(*b));
            return;
    }
}

}  // namespace eng
