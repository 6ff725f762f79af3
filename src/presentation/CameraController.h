#pragma once
// Switches between the follow camera and the second camera at camera zones, tells the joystick
// which camera is active, and raises the follow camera's damping once the player is placed.
#include <vector>

#include "core/GameObjects.h"

namespace eng {
class VirtualCamera;
}

namespace game {

class JoystickInput;

class CameraController : public Component {
public:
    std::vector<Ref<eng::VirtualCamera>> Cam1;
    std::vector<Ref<Transform>> _lookTarget;
    Ref<game::JoystickInput> _joystickInput;
    Vec3 _camPose{0.0f};

    void switchCamera(int i);
    void SetDamping();

private:
    void SwithcCamera() {}
};

}  // namespace game
