#pragma once
// Turns the on-screen joystick's two axes into a direction on the ground plane every frame:
// along the world axes when the camera looks straight down +z, otherwise relative to the
// camera's heading.
#include <functional>

#include "core/GameObjects.h"
#include "platform/input/Joystick.h"

namespace game {

class PlayerInput;

class JoystickInput : public Component {
public:
    Ref<game::PlayerInput> playerInput;
    Ref<eng::Joystick> joystick;
    Vec3 currentInput{0.0f};
    Ref<Transform> cameraTransform;
    std::function<void()> readFromJoystickAction;

    void start() override;
    void update() override;

    void Check(Transform& camera);

private:
    void readFixedAxes();
    void readCameraRelative();
};

}  // namespace game
