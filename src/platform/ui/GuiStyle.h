#pragma once
// Look of an immediate-mode GUI element.
#include "platform/base/Math.h"

namespace eng {

struct GuiPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    static GuiPadding all(float v) { return GuiPadding{v, v, v, v}; }
};

struct GuiStyle {
    GuiPadding padding;
    bool stretchWidth = false;  // take the whole width of the layout area
    float fontSize = 16.0f;     // pixels
    bool hasTextColor = false;  // use textColor instead of the GUI's current colour
    Vec4 textColor{1.0f};
};

}  // namespace eng
