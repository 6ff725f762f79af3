#pragma once
// The size of the screen (window or headless surface) in pixels, from the running engine's
// backend; 1080 × 1920 when no engine runs, so math stays defined in plain unit tests.
#include "platform/base/Math.h"

namespace eng {

class Screen {
public:
    static Vec2 size();
    static float width() { return size().x; }
    static float height() { return size().y; }
};

}  // namespace eng
