#pragma once
// A developer overlay: a smoothed frame rate and the time scale, which the arrow keys change.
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

    void start() override;
    void update() override;
    void onGui() override;

private:
    Routine updateFPS();
};

}  // namespace game
