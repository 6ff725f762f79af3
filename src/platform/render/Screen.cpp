#include "platform/render/Screen.h"

#include "platform/app/Engine.h"

namespace eng {

Vec2 Screen::size() {
    if (Engine* e = Engine::currentOrNull()) {
        Vec2 s = e->backend().screenSize();
        if (s.x >= 1.0f && s.y >= 1.0f) return s;
    }
    return Vec2(1080.0f, 1920.0f);
}

}  // namespace eng
