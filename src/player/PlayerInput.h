#pragma once
// The player's input source: raises this frame's movement direction on the ground plane.
#include "core/GameObjects.h"

namespace game {

class PlayerInput : public Component {
public:
    enum class InputType { Joystick = 0, Swipe = 1 };

    InputType currentInputType = InputType::Joystick;
    Channel<Vec3> OnPlayerInput;
};

}  // namespace game
