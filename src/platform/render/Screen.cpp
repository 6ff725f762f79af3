/*
 * Asks the running engine for its size, falling back when either side is under one pixel.
 */
#include "platform/render/Screen.h"

#include "platform/runtime/Runtime.h"

namespace eng {

Vec2 Screen::size() {
    if (Runtime* e = Runtime::currentOrNull()) {
        Vec2 s = e->screenSize();
        if (s.x >= 1.0f && s.y >= 1.0f) return s;
    }
    return Vec2(1080.0f, 1920.0f);
}

}  // namespace eng
