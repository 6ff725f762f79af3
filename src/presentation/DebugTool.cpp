/*
 * Draws the developer overlay and handles its time scale keys. Each update counts a frame against
 * the wall clock and reads the keys, while onGui only formats the latest figures. The three show
 * flags work separately, and frames are not counted while showFps is off.
 */
#include "presentation/DebugTool.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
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
    // Each set of argument types has its own buffer, and the next call with the same types
    // overwrites it. Use the returned view at once and do not keep it.
    static char buffer[128];
    const auto r = fmt::format_to_n(buffer, sizeof buffer, format, std::forward<Args>(args)...);
    // The size reported by format_to_n is that of the full text, even when it was cut, so it is
    // capped at the buffer's 128 characters.
    return std::string_view(buffer, std::min(r.size, sizeof buffer));
}

}  // namespace

double DebugTool::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void DebugTool::start() {
    _style.padding = eng::GuiPadding::all(2.0f);
    _style.stretchWidth = true;
}

void DebugTool::onEnable() {
    // The old _fps stays on show until the next window is full.
    _lastWall = -1.0;  // shown again (F3): count from now, not from when it was hidden
    _windowFrames = 0;
}

// Frames per second of wall time over windows of a quarter second (the first frame's own rate
// until the first window is full), so a slow frame shows however the game clock is stepped.
void DebugTool::countFrame() {
    constexpr double kWindow = 0.25;
    const double now = wallClock();
    // A negative time means that no frame has been counted yet. This first call only sets the
    // starting point, as there is no earlier frame to measure from; a replacement clock must
    // therefore not return negative times.
    if (_lastWall < 0.0) {
        _lastWall = _windowStart = now;
        return;
    }
    _deltaTime = static_cast<float>(now - _lastWall);
    _lastWall = now;
    ++_windowFrames;
    const double span = now - _windowStart;
    if (span >= kWindow) {
        // For example, 15 frames in 0.25 s give 60. The real span is the divisor, so a window that
        // overruns still gives the right rate.
        _fps = static_cast<float>(std::round(_windowFrames / span));
        _windowStart = now;
        _windowFrames = 0;
    } else if (_fps == 0.0f && _deltaTime > 0.0f) {
        // Only while there is no figure at all: a first frame of 0.016 s gives 62.5, shown as 63.
        // The time check avoids dividing by zero.
        _fps = std::ceil(1.0f / _deltaTime);
    }
}

void DebugTool::onGui() {
    if (showFps) {
        // Red below 30 frames per second, yellow otherwise.
        eng::Gui::setColor(_fps < 30.0f ? Vec4(1, 0, 0, 1) : Vec4(1.0f, 0.92156863f, 0.015686275f, 1.0f));
        eng::Gui::textArea(line("FPS : {}", _fps), _style);
    }
    if (showTimescale) {
        const float scale = eng::Time::timeScale();
        eng::Gui::setColor(scale == 1.0f ? Vec4(0, 1, 0, 1) : Vec4(1, 0, 0, 1));
        eng::Gui::textArea(line("TimeScale : {:.1f}  (PageUp/PageDown, + -)", scale), _style);
    }
    if (showFrameCosts) frameCostsGui();
}

void DebugTool::frameCostsGui() {
    eng::Engine* engine = eng::Engine::currentOrNull();
    if (!engine) return;
    eng::Gui::setColor(Vec4(1.0f));
    // One summary over the last second feeds both the frame line and the phase lines, so they
    // describe the same frames.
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
    // Without a pool module the line still appears, with 0 pooled.
    const auto* pool = engine->module<eng::ObjectPool>();
    eng::Gui::textArea(line("Objects : {} live, {} pooled", engine->world().objectCount(),
                            pool ? pool->idleInstances() : std::size_t{0}),
                       _style);
}

void DebugTool::update() {
    if (showFps) countFrame();
    if (showTimescale) timeScaleKeys();
}

void DebugTool::timeScaleKeys() {
    using eng::Input;
    using eng::KeyCode;
    if (Input::getKeyDown(KeyCode::PageUp) || Input::getKeyDown(KeyCode::Plus)) {
        eng::Time::setTimeScale(eng::Time::timeScale() + 0.1f);
        PrintLog(fmt::format("TimeScale updated to [{:.1f}]", eng::Time::timeScale()), LogType::Info);
    }
    const bool down = Input::getKeyDown(KeyCode::PageDown) || Input::getKeyDown(KeyCode::Minus);
    // A step that would reach zero or less is ignored, so at exactly 0.1 the key does nothing and
    // the game cannot be stopped from here. Raising has no such limit.
    if (down && eng::Time::timeScale() - 0.1f > 0.0f) {
        eng::Time::setTimeScale(eng::Time::timeScale() - 0.1f);
        PrintLog(fmt::format("TimeScale updated to [{:.1f}]", eng::Time::timeScale()), LogType::Info);
    }
}

}  // namespace game
