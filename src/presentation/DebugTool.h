#pragma once
// A developer overlay: a smoothed frame rate and the time scale, which the arrow keys change.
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
    float _deltaTime = 0.0f;
    bool showTimescale = true;
    bool showFrameCosts = false;  // the game scene turns it on

    void start() override;
    void update() override;
    void onGui() override;

private:
    Routine updateFPS();
    void frameCostsGui();
};

}  // namespace game
