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

// Small orientation helpers scenes may carry.
class test : public Component {
public:
    float x = 0.0f;
    void start() override;
    void update() override;
};

class testt : public Component {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;
    void start() override { transform().setEulerAngles(Vec3(0.0f, -180.0f, 0.0f)); }
};

}  // namespace game
