#pragma once
// FrameBuilder: step 9 of the frame, shared by every backend. It fills the 3D draw list, the
// UI draw list, and runs the onGui pass into the Gui record; the backend then draws (or, when
// headless, keeps the counts).
#include "platform/render/DrawList.h"
#include "platform/render/RenderScene.h"
#include "platform/ui/UiDrawList.h"

namespace eng {

class Engine;

struct RenderFrame {
    DrawList scene;
    UiDrawList ui;
};

class FrameBuilder {
public:
    void build(Engine& engine, RenderFrame& out);
    RenderScene& renderScene() { return scene_; }

private:
    RenderScene scene_;
};

}  // namespace eng
