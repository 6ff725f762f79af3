#pragma once
// The GL entry points the renderer uses. On the desktop libepoxy loads them (GL 3.3 core, or
// GLES 3.0 where that is all there is); in the browser they are WebGL 2, reached through
// Emscripten's GLES 3.0 headers, and no loader is needed.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::gl {

// True on desktop OpenGL, false on OpenGL ES and WebGL.
inline bool isDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The context's version as major * 10 + minor (WebGL 2 counts as GLES 3.0).
inline int version() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace eng::gl
