/*
 * Creates a multisampled framebuffer on demand, binds it for drawing and copies its colour into
 * the window. The calls belong in the order ensure, bind, draw, resolve, with the GL context
 * current. A zero fbo_ marks the target as off, and bind then selects framebuffer 0, the window.
 */
#include "platform/sdl/GlFrameTarget.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace eng {

GlFrameTarget::~GlFrameTarget() {
    release();
}

void GlFrameTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
}

bool GlFrameTarget::ensure(int width, int height, int samples) {
    // wanted_ holds the count asked for, not the clamped one, so a request for 8 that yields 4 is
    // not rebuilt on each call.
    if (width == width_ && height == height_ && samples == wanted_) return active();
    release();
    width_ = width;
    height_ = height;
    wanted_ = samples;
    samples_ = 0;
    if (failed_) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    int n = std::min(samples, static_cast<int>(maxSamples));
    // One sample is no multisampling, so fewer than two leaves the target off.
    if (n < 2 || width <= 0 || height <= 0) return false;

    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, n, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // Quietly draw without MSAA: the picture is still right, only the edges are harder.
        Log::debug("multisampled framebuffer incomplete (0x{:x}); drawing without MSAA", status);
        // Set for good: later calls with a new size stop before allocating anything.
        failed_ = true;
        release();
        return false;
    }
    samples_ = n;
    return true;
}

void GlFrameTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

bool GlFrameTarget::resolve() {
    if (!fbo_) return true;
    // The first resolve is checked on its own: clear older errors so they are not blamed on it.
    if (!resolveChecked_)
        while (glGetError() != GL_NO_ERROR) {
        }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Source and destination rectangles match because a multisample resolve cannot scale; depth is
    // left behind.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only the first resolve pays for glGetError, which can stall the driver.
    if (resolveChecked_) return true;
    resolveChecked_ = true;
    if (glGetError() == GL_NO_ERROR) return true;
    Log::debug("the window refuses the multisample resolve; drawing without MSAA");
    failed_ = true;
    release();
    samples_ = 0;
    return false;
}

}  // namespace eng
