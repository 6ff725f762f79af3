#pragma once
// RectMask: clips everything below it to its own screen rectangle (axis-aligned; the GL
// backend uses a scissor). Pointers outside the rectangle do not reach the clipped elements.
#include "platform/scene/Component.h"

namespace eng {

class RectMask : public Component {};

}  // namespace eng
