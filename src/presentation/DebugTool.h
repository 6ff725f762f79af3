#pragma once
// A developer overlay: the frame rate and the time scale, which PageUp/PageDown (or + and -)
// change; the arrow keys are left to steering. The frame rate counts the frames drawn per second
// of wall time, not of the game clock (which a fixed step or the time scale sets).
// With showFrameCosts it also shows where the frames of the last second went (each phase's
// median and worst time in ms), what the frame draws, and how many objects are live and
// waiting in the pool: the first place to look when a frame gets slow.
#include "core/LoggingComponent.h"
#include "platform/ui/GuiStyle.h"

namespace game {

class DebugTool : public LoggingComponent {
public:
    eng::GuiStyle _style;
    bool showFps = true;
    float _fps = 0.0f;
    float _deltaTime = 0.0f;  // the last frame's wall time, in seconds
    bool showTimescale = true;
    bool showFrameCosts = false;  // the game scene turns it on
    // Seconds of wall time, from any fixed point; tests hand in a clock of their own.
    double (*wallClock)() = &steadySeconds;

    static double steadySeconds();

    void start() override;
    void onEnable() override;
    void update() override;
    void onGui() override;

private:
    void countFrame();
    void timeScaleKeys();
    void frameCostsGui();

    double _lastWall = -1.0;    // when the last frame was counted
    double _windowStart = 0.0;  // the frames since then make the next figure
    int _windowFrames = 0;
};

}  // namespace game
