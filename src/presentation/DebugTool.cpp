#include "presentation/DebugTool.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/ui/Gui.h"

namespace game {

void DebugTool::start() {
    _style.padding = eng::GuiPadding::all(2.0f);
    _style.stretchWidth = true;
    startRoutine(updateFPS());
}

Routine DebugTool::updateFPS() {
    for (;;) {
        if (showFps) {
            _deltaTime += (eng::Time::deltaTime() - _deltaTime) * 0.5f;
            _fps = std::ceil(1.0f / _deltaTime);
        }
        co_await eng::WaitForSeconds{0.08f};
    }
}

void DebugTool::onGui() {
    if (showFps) {
        eng::Gui::setColor(_fps < 30.0f ? Vec4(1, 0, 0, 1) : Vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        eng::Gui::textArea(fmt::format("FPS : {}", _fps), _style);
    }
    if (showTimescale) {
        const float scale = eng::Time::timeScale();
        eng::Gui::setColor(scale == 1.0f ? Vec4(0, 1, 0, 1) : Vec4(1, 0, 0, 1));
        eng::Gui::textArea(fmt::format("TimeScale : {:.1f}", scale), _style);
    }
}

void DebugTool::update() {
    if (!showTimescale) return;
    if (eng::Input::getKeyDown(eng::KeyCode::UpArrow)) {
        eng::Time::setTimeScale(eng::Time::timeScale() + 0.1f);
        PrintLog(fmt::format("TimeScale updated to [{:.1f}]", eng::Time::timeScale()), LogType::Info);
    }
    if (eng::Input::getKeyDown(eng::KeyCode::DownArrow) && eng::Time::timeScale() - 0.1f > 0.0f) {
        eng::Time::setTimeScale(eng::Time::timeScale() - 0.1f);
        PrintLog(fmt::format("TimeScale updated to [{:.1f}]", eng::Time::timeScale()), LogType::Info);
    }
}

}  // namespace game
