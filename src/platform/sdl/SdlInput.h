#pragma once
// SdlInput: SDL's mouse, touch, keyboard and game controller events as engine InputEvents.
// Positions become framebuffer pixels with the origin at the bottom-left (SDL gives window
// points from the top-left, touches normalised to the window); touch finger ids become small
// pointer ids; scancodes become KeyCodes (others are dropped); the first game controller's
// left stick and buttons drive the gamepad state. Mouse events SDL synthesises from touches
// are dropped (touches arrive as touches, and the input layer already makes the first one act
// as the left button).
#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/base/Math.h"
#include "platform/input/InputEvent.h"
#include "platform/input/KeyCode.h"
#include "platform/sdl/FingerIdMap.h"

namespace eng {

class SdlInput {
public:
    SdlInput() = default;
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Starts the game controller subsystem (failure only costs gamepad support, logged).
    void open();
    void close();

    // Window size in points and drawable size in pixels, for the coordinate mapping.
    void setSizes(Vec2 windowPoints, Vec2 drawablePixels);
    // Appends the engine events for one SDL event (none for events it does not handle).
    void translate(const SDL_Event& e, std::vector<InputEvent>& out);
    // The window lost the focus: forget every finger (the input layer releases them itself).
    void forgetFingers() { fingers_.releaseAll(); }
    // Plays a rumble request on the open controller.
    void rumble(float strength, float seconds);

    static KeyCode keyFor(SDL_Scancode scancode);
    static std::optional<GamepadButton> buttonFor(int sdlButton);

private:
    Vec2 toPixels(float x, float y) const;
    // The kinds of event translate hands on.
    void translateMouse(const SDL_Event& e, std::vector<InputEvent>& out);
    void translateFinger(const SDL_Event& e, std::vector<InputEvent>& out);
    void translateController(const SDL_Event& e, std::vector<InputEvent>& out);
    void openController(int deviceIndex, std::vector<InputEvent>& out);
    void closeController(std::vector<InputEvent>& out);

    Vec2 window_{1.0f}, drawable_{1.0f};
    FingerIdMap fingers_;
    SDL_GameController* pad_ = nullptr;
    SDL_JoystickID padId_ = -1;
    int rawX_ = 0, rawY_ = 0;
    Vec2 stick_{0.0f};
    bool subsystem_ = false;
};

}  // namespace eng
