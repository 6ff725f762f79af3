#pragma once
// SdlBackend: the windowed backend. It owns the window and its GL context, draws each frame
// the shared FrameBuilder lists (3D scene, then the UI, then the immediate-mode GUI through
// Dear ImGui), opens the sound device for the AudioEngine, turns SDL's events into engine
// input, paces frames, and can save one frame as a PNG with a list of the texts drawn in it.
//
// SDL and GL stay behind this header (nothing here includes them), so main.cpp can pick
// the backend without knowing either.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/Backend.h"
#include "platform/frame/FrameBuilder.h"

namespace eng {

struct SdlBackendOptions {
    std::string title = "Window";
    // Window size in points (pixels unless the display scales).
    int width = 540;
    int height = 960;
    // Shrink the window (keeping its shape) when the desktop is too small to show it whole;
    // off for a size the user asked for.
    bool fitToDisplay = true;
    // Anti-aliasing samples; fewer are used when the driver offers fewer, none when it offers none.
    int msaaSamples = 4;
    // When set, frame `screenshotFrame` (the first frame is 1) is saved as this PNG, with
    // `<file>.ui.json` beside it, and then the backend asks to close.
    std::string screenshotFile;
    std::int64_t screenshotFrame = 1;
    // When not empty (sorted), each of these frames is saved instead, as screenshotFile with
    // the frame number before its extension (shot.png: shot-000120.png), each with its text
    // list; the backend asks to close after the last.
    std::vector<std::int64_t> screenshotFrames;
    // The file a frame of screenshotFrames is saved as.
    static std::string frameFile(const std::string& file, std::int64_t frame);
};

class SdlBackend final : public Backend {
public:
    enum class OpenStatus {
        Ok,
        NoDisplay,  // SDL found no video device (no X display, no Wayland)
        NoWindow,   // a display, but no window or GL 3.3 / GLES 3.0 context on it
    };
    struct Opened {
        std::unique_ptr<SdlBackend> backend;
        OpenStatus status = OpenStatus::Ok;
        std::string reason;  // SDL's or the driver's words, for the log
    };
    // Opens the window and the GL context; the backend is null unless status is Ok.
    static Opened open(const SdlBackendOptions& options);
    ~SdlBackend() override;

    bool isHeadless() const override { return false; }
    // Opens the sound device and makes the text layout measure with the font that draws it.
    void attach(Engine& engine) override;
    void pollEvents(Engine& engine) override;
    void render(Engine& engine) override;
    // Presents, writes a pending screenshot, plays rumble, paces the frame.
    void endFrame(Engine& engine) override;
    // Drawable size in pixels (larger than the window's points on a high-DPI display).
    Vec2 screenSize() const override;
    bool closeRequested() const override;

    enum class ScreenshotState { None, Pending, Captured, Written, Failed };
    ScreenshotState screenshotState() const;
    // What the last frame drew.
    const RenderFrame& lastFrame() const;
    const RenderFrame* lastRenderFrame() const override;
    // Samples of the anti-aliased target (0: drawing without MSAA).
    int msaaSamples() const;

    // Wall time of the last frame's parts, in milliseconds: building the draw lists (the onGui
    // pass included), issuing the GL passes, and presenting (swap; a software rasteriser
    // finishes its work here). Pacing sleeps are not counted.
    struct FrameTimings {
        double buildMs = 0.0;
        double drawMs = 0.0;
        double presentMs = 0.0;
    };
    const FrameTimings& lastTimings() const;

private:
    SdlBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
