/*
 * Builds the scene and UI lists first, then runs the world's GUI pass between Gui::beginFrame and
 * Gui::endFrame.
 */
#include "platform/frame/FrameBuilder.h"

#include "platform/app/Engine.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiScene.h"

namespace eng {

void FrameBuilder::build(Engine& engine, RenderFrame& out) {
    scene_.build(out.scene);
    UiScene::build(out.ui);
    Gui::beginFrame(engine.backend().screenSize());
    engine.world().runGui();
    Gui::endFrame();
}

}  // namespace eng
