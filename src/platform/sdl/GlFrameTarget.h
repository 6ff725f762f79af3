#pragma once
// GlFrameTarget: the multisampled colour + depth buffers the scene and the UI are drawn into,
// resolved into the window's framebuffer at the end of the pass. Doing MSAA in our own
// framebuffer (rather than asking the window system for a multisampled visual) works the
// same on every driver, Xvfb included, and keeps the read-back for screenshots simple.
// When multisampling is not available the target stays off and drawing goes straight to the
// window.
#include "platform/sdl/GlApi.h"

namespace eng {

class GlFrameTarget {
public:
    GlFrameTarget() = default;
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    // (Re)creates the buffers for this size with up to `samples` samples. False when no
    // multisampled target can be made (draw to the window then).
    bool ensure(int width, int height, int samples);
    bool active() const { return fbo_ != 0; }
    int samples() const { return samples_; }
    // Binds the target (or the window when inactive) for drawing.
    void bind() const;
    // Resolves into the window's back buffer and leaves the window bound. Some drivers (GLES
    // ones especially) refuse to resolve into a window whose format differs from ours; the
    // first failed resolve switches MSAA off for good (returns false: redraw that frame).
    bool resolve();

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, wanted_ = -1;
    bool failed_ = false;
    bool resolveChecked_ = false;
};

}  // namespace eng
