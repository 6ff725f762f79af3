#include "presentation/DebugTool.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/GameFlowService.h"
#include "platform/app/Engine.h"
#include "platform/frame/FrameStats.h"
#include "platform/input/Input.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Gui.h"

namespace game {
namespace {

// One overlay line formatted into a kept buffer: drawing the overlay allocates nothing.
template <class... Args>
std::string_view line(fmt::format_string<Args...> format, Args&&... args) {
    static char buffer[128];
    const auto r = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<Args>(args)...);
    return std::string_view(buffer, std::min(r.size, sizeof buffer));
}

}  // namespace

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
        eng::Gui::textArea(line("FPS : {}", _fps), _style);
    }
    if (showTimescale) {
        const float scale = eng::Time::timeScale();
        eng::Gui::setColor(scale == 1.0f ? Vec4(0, 1, 0, 1) : Vec4(1, 0, 0, 1));
        eng::Gui::textArea(line("TimeScale : {:.1f}", scale), _style);
    }
    if (showFrameCosts) frameCostsGui();
}

void DebugTool::frameCostsGui() {
    eng::Engine* engine = eng::Engine::currentOrNull();
    if (!engine) return;
    eng::Gui::setColor(Vec4(1.0f));
    const eng::FrameProfile::Summary s = engine->profile().summarize(1.0);
    eng::Gui::textArea(
        line("Frame : {:.2f} ms median, {:.2f} worst ({} frames)", s.frame.median, s.frame.worst, s.frames),
        _style);
    for (int p = 0; p < eng::FrameProfile::kPhases; ++p) {
        const auto& f = s.phase[static_cast<std::size_t>(p)];
        eng::Gui::textArea(line("  {} : {:.2f} / {:.2f} ms",
                                eng::FrameProfile::name(static_cast<eng::FramePhase>(p)), f.median, f.worst),
                           _style);
    }
    // Counted from this frame's lists, which are built by the time the GUI pass runs.
    if (const eng::RenderFrame* frame = engine->backend().lastRenderFrame()) {
        const eng::FrameStats d = eng::FrameStats::count(*frame);
        eng::Gui::textArea(
            line("Draw calls : {} 3D, {} UI ({} instances)", d.drawCalls, d.uiDrawCalls, d.instances),
            _style);
    }
    const auto* pool = engine->module<eng::ObjectPool>();
    eng::Gui::textArea(line("Objects : {} live, {} pooled", engine->world().objectCount(),
                            pool ? pool->idleInstances() : std::size_t{0}),
                       _style);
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
