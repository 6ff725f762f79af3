#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlFrameTarget.h"
#include "platform/sdl/GlSceneRenderer.h"
#include "platform/sdl/GlScreenshot.h"
#include "platform/sdl/GlUiRenderer.h"
#include "platform/sdl/ImGuiOverlay.h"
#include "platform/sdl/ScreenshotSidecar.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/time/Time.h"
#include "platform/ui/Font.h"
#include "platform/ui/Gui.h"

namespace eng {
namespace {

// The window, its context and SDL itself, released last (after every GL object).
struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdl = false;
    ~SdlWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdl) SDL_Quit();
    }
};

struct ContextVersion {
    int profile, major, minor;
};

}  // namespace

struct SdlBackend::Impl {
    SdlBackendOptions options;
    SdlWindow sdl;  // first: destroyed after everything below
    SdlInput input;
    GlFrameTarget target;
    GlSceneRenderer scene;
    GlUiRenderer ui;
    ImGuiOverlay imgui;
    FramePacer pacer;
    FrameBuilder builder;
    RenderFrame frame;
    std::vector<InputEvent> events;

    Vec2 drawable{1.0f}, points{1.0f};
    bool close = false, minimized = false, focused = true, paused = false;
    int appliedVsync = INT_MIN;
    bool vsyncHonoured = true;
    int refreshRate = 60;
    std::int64_t framesDrawn = 0;
    FrameTimings timings;

    ScreenshotState shot = ScreenshotState::None;
    std::size_t shotsTaken = 0;
    std::vector<std::uint8_t> shotPixels;
    int shotWidth = 0, shotHeight = 0;
    std::int64_t shotFrame = 0;
    std::vector<DrawnText> shotTexts;
    std::vector<DrawnRegion> shotRegions;

    // The steps of SdlBackend::open; each says why it failed in `result`.
    bool initVideo(Opened& result);
    bool createWindow(Opened& result);
    bool createContext(Opened& result);
    bool initDrawing(Opened& result);

    void updateSizes() {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(sdl.window, &w, &h);
        int pw = 0, ph = 0;
        SDL_GetWindowSize(sdl.window, &pw, &ph);
        if (w > 0 && h > 0) drawable = Vec2(static_cast<float>(w), static_cast<float>(h));
        if (pw > 0 && ph > 0) points = Vec2(static_cast<float>(pw), static_cast<float>(ph));
        input.setSizes(points, drawable);
    }

    // Minimised or in the background: the game is told it is paused (which also saves).
    void updatePause() {
        const bool want = minimized || !focused;
        if (want == paused) return;
        paused = want;
        Log::debug("window {}: {}",
                   minimized ? "minimised"
                   : focused ? "in front"
                             : "in the background",
                   want ? "pausing" : "resuming");
        events.push_back(InputEvent::pause(want));
    }

    void windowEvent(const SDL_WindowEvent& w) {
        if (w.windowID != SDL_GetWindowID(sdl.window)) return;
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                updateSizes();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (!focused) break;
                focused = false;
                input.forgetFingers();
                events.push_back(InputEvent::focus(false));
                updatePause();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (focused) break;
                focused = true;
                events.push_back(InputEvent::focus(true));
                updatePause();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                minimized = true;
                updatePause();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                minimized = false;
                updateSizes();
                updatePause();
                break;
            case SDL_WINDOWEVENT_CLOSE:
                close = true;
                break;
            default:
                break;
        }
    }

    void applyVsync() {
        const int wanted = Time::vSyncCount();
        if (wanted == appliedVsync) return;
        appliedVsync = wanted;
        vsyncHonoured = SDL_GL_SetSwapInterval(wanted > 0 ? wanted : 0) == 0;
        if (!vsyncHonoured && wanted > 0) Log::debug("vsync refused by the driver; pacing frames instead");
    }

    double framePeriod() const {
        double period = 0.0;
        const int vsync = Time::vSyncCount();
        if (vsync == 0) {
            if (Time::targetFrameRate() > 0) period = 1.0 / Time::targetFrameRate();
        } else if (!vsyncHonoured) {
            period = static_cast<double>(vsync) / refreshRate;
        } else {
            // Vsync accepted, but some compositors stop blocking on a hidden or occluded
            // window; this cap never bites while vsync does its job.
            period = 0.5 / refreshRate;
        }
        // Nothing to show: keep the game ticking slowly rather than spinning.
        if (minimized) period = std::max(period, 1.0 / 20.0);
        return period;
    }

    void captureScreenshot(int w, int h) {
        shotPixels = GlScreenshot::capture(w, h);
        shotWidth = w;
        shotHeight = h;
        shotFrame = Time::frameCount();
        for (const GuiCommand& c : Gui::commands()) {
            DrawnText t;
            if (ScreenshotSidecar::guiText(c, w, h, t)) shotTexts.push_back(std::move(t));
        }
        shotRegions.clear();
        for (const UiRegionRect& r : frame.ui.regions)
            shotRegions.push_back(ScreenshotSidecar::region(r, h));
        shot = ScreenshotState::Captured;
    }

    // The frame the next screenshot is taken at.
    std::int64_t nextShotFrame() const {
        return options.screenshotFrames.empty()
                   ? options.screenshotFrame
                   : options.screenshotFrames[std::min(shotsTaken, options.screenshotFrames.size() - 1)];
    }

    void writeScreenshot() {
        const bool series = !options.screenshotFrames.empty();
        const std::filesystem::path file =
            series ? std::filesystem::path(SdlBackendOptions::frameFile(options.screenshotFile, shotFrame))
                   : std::filesystem::path(options.screenshotFile);
        bool ok = GlScreenshot::writePng(file, shotPixels, shotWidth, shotHeight) &&
                  ScreenshotSidecar::write(file, shotFrame, shotWidth, shotHeight, shotTexts, shotRegions);
        shot = ok ? ScreenshotState::Written : ScreenshotState::Failed;
        if (ok)
            Log::info("screenshot of frame {} written to {} ({}x{}, {} texts)", shotFrame, file.string(),
                      shotWidth, shotHeight, shotTexts.size());
        shotPixels.clear();
        shotTexts.clear();
        ++shotsTaken;
        // The next one of a series, or close.
        if (ok && series && shotsTaken < options.screenshotFrames.size())
            shot = ScreenshotState::Pending;
        else
            close = true;
    }
};

SdlBackend::SdlBackend() : impl_(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
    if (impl_ && impl_->sdl.context) SDL_GL_MakeCurrent(impl_->sdl.window, impl_->sdl.context);
    impl_.reset();
}

namespace {

bool failOpen(SdlBackend::Opened& result, SdlBackend::OpenStatus status, std::string reason) {
    result.status = status;
    result.reason = std::move(reason);
    return false;
}

// A window size that fits the desktop when asked to: leave room for the title bar and panels (a
// portrait window on a landscape laptop screen is the usual case).
void fitToDesktop(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const double scale = std::min({1.0, 0.9 * usable.w / width, 0.9 * usable.h / height});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

}  // namespace

bool SdlBackend::Impl::initVideo(Opened& result) {
    // With no desktop to talk to, SDL would fall back to its off-screen driver and "succeed"
    // with a window nobody sees. Unless a driver is asked for by name (SDL_VIDEODRIVER, e.g.
    // KMSDRM on a bare console), no X or Wayland display means no display.
    // In the browser the page's canvas is the display; there is no DISPLAY to look for.
    const char* forced = SDL_getenv("SDL_VIDEODRIVER");
    const bool named = forced && *forced;
#ifndef __EMSCRIPTEN__
    const char* x11 = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    if (!named && !(x11 && *x11) && !(wayland && *wayland))
        return failOpen(result, OpenStatus::NoDisplay, "neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failOpen(result, OpenStatus::NoDisplay, SDL_GetError());
        SDL_Quit();
        return false;
    }
    sdl.sdl = true;
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!named && (driver == "offscreen" || driver == "dummy" || driver == "evdev"))
        return failOpen(result, OpenStatus::NoDisplay,
                        "only SDL's '" + driver + "' video driver is available");
    return true;
}

bool SdlBackend::Impl::createWindow(Opened& result) {
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // WebGL blits the multisampled target into the canvas only when their formats match, and
    // the target is RGBA.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
    // Depth in the window too, for the rare driver that gives no multisampled target.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int width = std::max(1, options.width), height = std::max(1, options.height);
    if (options.fitToDisplay) fitToDesktop(width, height);
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
    sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (!sdl.window) return failOpen(result, OpenStatus::NoWindow, SDL_GetError());
    return true;
}

bool SdlBackend::Impl::createContext(Opened& result) {
    // Desktop GL 3.3 core first; GLES 3.0 where that is all there is. The shaders are written
    // for both.
    const ContextVersion versions[] = {
#ifndef __EMSCRIPTEN__
        {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3},
#endif
        {SDL_GL_CONTEXT_PROFILE_ES, 3, 0},  // in the browser: WebGL 2
    };
    std::string errors;
    for (const ContextVersion& v : versions) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, v.profile);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, v.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, v.minor);
        sdl.context = SDL_GL_CreateContext(sdl.window);
        if (sdl.context) break;
        errors += (errors.empty() ? "" : "; ") + std::string(SDL_GetError());
    }
    if (!sdl.context)
        return failOpen(result, OpenStatus::NoWindow, "no OpenGL 3.3 or OpenGL ES 3.0 context: " + errors);
    SDL_GL_MakeCurrent(sdl.window, sdl.context);
    const int version = gl::version();
    if (version < (gl::isDesktop() ? 33 : 30))
        return failOpen(result, OpenStatus::NoWindow,
                        "the driver offers OpenGL " + std::to_string(version / 10) + "." +
                            std::to_string(version % 10) + ", which is too old");
    Log::debug("GL: {} / {} / {}", reinterpret_cast<const char*>(glGetString(GL_VENDOR)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
               reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return true;
}

bool SdlBackend::Impl::initDrawing(Opened& result) {
    std::shared_ptr<Font> font = Font::defaultFont();
    if (!font) Log::warn("no font for the UI: text is not drawn (install fonts-dejavu-core)");
    if (!scene.init() || !ui.init(font))
        return failOpen(result, OpenStatus::NoWindow,
                        "the renderer's shaders do not build on this driver (see the log)");
    imgui.init(sdl.window, sdl.context);
    input.open();
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(sdl.window, &mode) == 0 && mode.refresh_rate > 0)
        refreshRate = mode.refresh_rate;
    updateSizes();
    if (!options.screenshotFile.empty()) shot = ScreenshotState::Pending;
    return true;
}

std::string SdlBackendOptions::frameFile(const std::string& file, std::int64_t frame) {
    const std::filesystem::path p(file);
    char number[24];
    std::snprintf(number, sizeof number, "-%06lld", static_cast<long long>(frame));
    return (p.parent_path() / (p.stem().string() + number + p.extension().string())).string();
}

SdlBackend::Opened SdlBackend::open(const SdlBackendOptions& options) {
    Opened result;
    // Touches arrive as touches; SDL's mouse copies of them would count every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Ctrl-C is the application's to handle (it saves and exits cleanly).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    Impl& m = *backend->impl_;
    m.options = options;
    if (m.initVideo(result) && m.createWindow(result) && m.createContext(result) && m.initDrawing(result))
        result.backend = std::move(backend);
    return result;
}

void SdlBackend::attach(Engine& /*engine*/) {
    SdlAudioDevice::open(AudioEngine::get());
    // Lay text out with the advances it is drawn with.
    if (std::shared_ptr<Font> font = Font::defaultFont()) Font::installAsMeasurer(font);
}

void SdlBackend::pollEvents(Engine& /*engine*/) {
    Impl& m = *impl_;
    // Made here even without events, as the headless backend does (step 2 runs before the
    // modules' pass, so adding the module is safe).
    InputSystem& in = InputSystem::get();
    m.events.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        m.imgui.processEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                m.close = true;
                break;
            case SDL_WINDOWEVENT:
                m.windowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                m.minimized = true;
                m.updatePause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                m.minimized = false;
                m.updatePause();
                break;
            default:
                m.input.translate(e, m.events);
                break;
        }
    }
    for (const InputEvent& ev : m.events)
        in.push(ev);
}

void SdlBackend::render(Engine& engine) {
    Impl& m = *impl_;
    // The lists (and the onGui pass) are built even when nothing is shown, so the game runs
    // the same minimised as in front.
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    m.builder.build(engine, m.frame);
    const auto t1 = Clock::now();
    m.timings.buildMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
    m.timings.drawMs = 0.0;
    ++m.framesDrawn;
    if (m.minimized) return;
    m.updateSizes();
    const int w = static_cast<int>(m.drawable.x), h = static_cast<int>(m.drawable.y);
    const bool capture = m.shot == ScreenshotState::Pending && Time::frameCount() >= m.nextShotFrame();

    m.target.ensure(w, h, m.options.msaaSamples);
    m.target.bind();
    m.scene.draw(m.frame.scene, w, h);
    m.ui.draw(m.frame.ui, w, h, capture ? &m.shotTexts : nullptr);
    if (!m.target.resolve()) {
        // MSAA just turned out unusable here: draw this frame again, straight to the window.
        m.shotTexts.clear();
        m.scene.draw(m.frame.scene, w, h);
        m.ui.draw(m.frame.ui, w, h, capture ? &m.shotTexts : nullptr);
    }
    glViewport(0, 0, w, h);
    m.imgui.draw(Gui::commands());
    if (capture) m.captureScreenshot(w, h);
    m.timings.drawMs = std::chrono::duration<double, std::milli>(Clock::now() - t1).count();

    // GPU copies of meshes and textures that are gone are dropped now and then, not every frame.
    if (m.framesDrawn % 300 == 0) {
        m.scene.sweep();
        m.ui.textures().sweep();
    }
}

void SdlBackend::endFrame(Engine& /*engine*/) {
    Impl& m = *impl_;
#ifndef __EMSCRIPTEN__
    m.applyVsync();
#endif
    const auto t0 = std::chrono::steady_clock::now();
    if (!m.minimized) SDL_GL_SwapWindow(m.sdl.window);
    m.timings.presentMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (m.shot == ScreenshotState::Captured) m.writeScreenshot();
    if (InputSystem* in = InputSystem::current())
        if (auto r = in->takeRumble()) m.input.rumble(r->strength, r->seconds);
#ifndef __EMSCRIPTEN__
    m.pacer.wait(m.framePeriod());
#endif
    // In the browser the page's animation frames pace the game; nothing sleeps.
}

Vec2 SdlBackend::screenSize() const {
    return impl_->drawable;
}

bool SdlBackend::closeRequested() const {
    return impl_->close;
}

SdlBackend::ScreenshotState SdlBackend::screenshotState() const {
    return impl_->shot;
}

const RenderFrame& SdlBackend::lastFrame() const {
    return impl_->frame;
}

const RenderFrame* SdlBackend::lastRenderFrame() const {
    return impl_->framesDrawn > 0 ? &impl_->frame : nullptr;
}

const SdlBackend::FrameTimings& SdlBackend::lastTimings() const {
    return impl_->timings;
}

int SdlBackend::msaaSamples() const {
    return impl_->target.samples();
}

}  // namespace eng
