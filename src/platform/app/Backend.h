#pragma once
// What the Engine needs from the outside world: events in, pictures out. The headless backend
// draws nothing (it builds the draw lists only when asked, to count them); the SDL backend
// owns the window, GL and the sound device.
#include "platform/base/Math.h"

namespace eng {

class Engine;
struct RenderFrame;

class Backend {
public:
    virtual ~Backend() = default;
    virtual bool isHeadless() const = 0;
    // Called once when the engine is built.
    virtual void attach(Engine& /*engine*/) {}
    // Step 2: turn pending platform events into engine input state.
    virtual void pollEvents(Engine& engine) = 0;
    // Step 9: draw the scene, the UI and the immediate-mode GUI (which runs the onGui hooks).
    virtual void render(Engine& engine) = 0;
    // After the end-of-frame work: present, pace, take screenshots.
    virtual void endFrame(Engine& /*engine*/) {}
    // Screen size in pixels.
    virtual Vec2 screenSize() const = 0;
    // The user asked to close the window.
    virtual bool closeRequested() const { return false; }
    // The draw lists of the last frame that was drawn (headless: built), or null when none was.
    virtual const RenderFrame* lastRenderFrame() const { return nullptr; }
};

}  // namespace eng
