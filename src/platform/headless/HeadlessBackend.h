#pragma once
// Runs the engine without a display. A headless frame draws nothing and, unless asked, builds
// nothing for drawing either: step 9 costs nothing. Asked (every frame, or for one frame), it
// builds the 3D and UI draw lists and runs the onGui pass exactly as a window would, so tests,
// benchmarks and the state dump can read what would have been drawn (objects, instances, draw
// calls, UI quads and texts, Gui commands).
#include <cstdint>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/input/InputEvent.h"

namespace eng {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(Vec2 screenSize = Vec2(1080.0f, 1920.0f)) : screen_(screenSize) {}

    bool isHeadless() const override { return true; }
    void pollEvents(Engine& engine) override;
    void render(Engine& engine) override;
    Vec2 screenSize() const override { return screen_; }
    void setScreenSize(Vec2 s) { screen_ = s; }

    // Build the draw lists and run the onGui pass in every frame (tests), or not (the default).
    void setDrawEveryFrame(bool on) { everyFrame_ = on; }
    bool drawsEveryFrame() const { return everyFrame_; }
    // Build them in the next frame only.
    void requestFrame() { requested_ = true; }
    // Build them now, between frames (for a figure wanted after the last frame).
    void buildNow(Engine& engine);

    // Frames built so far, and the frame count (Time::frameCount) of the last one; -1: none.
    std::int64_t framesRendered() const { return framesRendered_; }
    std::int64_t lastBuiltFrame() const { return lastBuiltFrame_; }
    // What the last frame built would have drawn.
    const RenderFrame& lastFrame() const { return frame_; }
    const RenderStats& lastStats() const { return frame_.scene.stats; }
    const RenderFrame* lastRenderFrame() const override { return framesRendered_ > 0 ? &frame_ : nullptr; }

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
    std::int64_t lastBuiltFrame_ = -1;
    bool everyFrame_ = false;
    bool requested_ = false;
    FrameBuilder builder_;
    RenderFrame frame_;
    std::vector<InputEvent> pendingInput_;
};

}  // namespace eng
