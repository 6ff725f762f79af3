#pragma once
// Runs the engine without a display: nothing is drawn, but every frame still runs the GUI
// pass and builds the 3D and UI draw lists, so tests and benchmarks can read what would have
// been drawn (objects, instances, draw calls, UI quads and texts, Gui commands).
#include <cstdint>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/input/InputEvent.h"
#include "platform/frame/FrameBuilder.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenSize = Vec2(1080.0f, 1920.0f)) : screen_(screenSize) {}

    bool isHeadless() const override { return true; }
    void pollEvents(Engine& engine) override;
    void render(Engine& engine) override;
    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    std::int64_t framesRendered() const { return framesRendered_; }
    // What the last frame would have drawn.
    const RenderFrame& lastFrame() const { return frame_; }
    const RenderStats& lastStats() const { return frame_.scene.stats; }

    // Input injection: queued now, delivered to the InputSystem at the next pollEvents (step 2),
    // as a device's events would be. Positions in pixels, origin bottom-left; pointer id 0 is
    // the mouse, 1 and above are touches.
    void queueInput(const InputEvent& e) { pendingInput_.push_back(e); }
    void pressKey(KeyCode k) { queueInput(InputEvent::keyDown(k)); }
    void releaseKey(KeyCode k) { queueInput(InputEvent::keyUp(k)); }
    void pointerDown(Vec2 pos, int id = kMousePointerId, int button = kMouseLeft) {
        queueInput(InputEvent::pointerDown(pos, id, button));
    }
    void pointerMove(Vec2 pos, int id = kMousePointerId) { queueInput(InputEvent::pointerMove(pos, id)); }
    void pointerUp(Vec2 pos, int id = kMousePointerId, int button = kMouseLeft) {
        queueInput(InputEvent::pointerUp(pos, id, button));
    }
    void setGamepadStick(Vec2 axes) { queueInput(InputEvent::gamepadStick(axes)); }
    void pressGamepadButton(GamepadButton b) { queueInput(InputEvent::gamepadButtonDown(b)); }
    void releaseGamepadButton(GamepadButton b) { queueInput(InputEvent::gamepadButtonUp(b)); }
    void setFocus(bool focused) { queueInput(InputEvent::focus(focused)); }

private:
    Vec2 screen_;
    std::int64_t framesRendered_ = 0;
    FrameBuilder builder_;
    RenderFrame frame_;
    std::vector<InputEvent> pendingInput_;
};

}  // namespace eng
