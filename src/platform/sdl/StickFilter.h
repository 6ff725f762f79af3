#pragma once
// StickFilter: raw gamepad stick axes to the engine's convention. SDL reports each axis as a
// signed 16-bit value with +y pointing DOWN; the engine wants [-1, 1] with +y up. A worn stick
// rests a little off centre, so a small radial dead zone reads as exactly 0 (values past it
// pass unchanged: the on-screen joystick applies the game's own dead zone on top).
#include "platform/base/Math.h"

namespace eng {

class StickFilter {
public:
    static constexpr float kDeadZone = 0.08f;
    static Vec2 fromRaw(int rawX, int rawY, float deadZone = kDeadZone);
};

}  // namespace eng
