#pragma once
// Switches between the follow camera and the second camera at camera zones, tells the joystick
// which camera is active, and raises the follow camera's damping once the player is placed.
// Every entry into a camera zone toggles: the first aims the second camera at that zone's
// look target, the next goes back to the follow camera, whatever its number.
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

    // Checks the two cameras and the joystick once; without them the controller stays idle.
    void start() override;

    void switchCamera(int i);
    void SetDamping();

private:
    void SwithcCamera() {}
    bool _ready = false;
};

}  // namespace game
