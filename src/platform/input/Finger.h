#pragma once
// One finger on the screen, as the finger notifications and Touch::fingers() describe it. The
// mouse's left button counts as a finger too, so desktop drags behave like touch drags.
#include "platform/base/Math.h"

namespace eng {

struct Finger {
    // Lowest free index when the finger went down: the only finger (or the mouse) is finger 0.
    int index = 0;
    int pointerId = 0;  // kMousePointerId for the mouse
    // Pixels, origin bottom-left.
    Vec2 screenPosition{0.0f};
    Vec2 lastScreenPosition{0.0f};  // where it was at the end of the previous frame
    Vec2 startScreenPosition{0.0f};
    Vec2 screenDelta{0.0f};      // screenPosition - lastScreenPosition: the movement this frame
    float age = 0.0f;            // real seconds since it went down
    bool down = false;           // went down this frame
    bool up = false;             // lifted this frame (it leaves the list next frame)
    bool startedOverUi = false;  // the InputSystem's isOverUi said so when it went down
    bool isMouse() const { return pointerId == 0; }
    // Total movement since it went down.
    Vec2 swipeDelta() const { return screenPosition - startScreenPosition; }
};

}  // namespace eng
