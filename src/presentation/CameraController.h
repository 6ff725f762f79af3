#pragma once
// Switches between the follow camera and the second camera at camera zones, tells the joystick
// which camera is active, and raises the follow camera's damping once the player is placed.
// switchCamera toggles: the first call aims the second camera at that zone's look target, the
// next goes back to the follow camera, whatever its number. ShowZoneCamera and ShowFollowCamera
// pick one camera whatever showed before, for zones that must not depend on how often the player
// went in and out.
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
    // The second camera, aimed at zone i's look target.
    void ShowZoneCamera(int i);
    void ShowFollowCamera();
    void SetDamping();

private:
    void SwithcCamera() {}
    void show(bool zoneCamera, int i);
    bool _ready = false;
};

}  // namespace game
