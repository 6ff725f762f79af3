#include "player/JoystickInput.h"

#include "platform/render/Camera.h"
#include "player/PlayerInput.h"

namespace game {

void JoystickInput::start() {
    if (eng::Camera* cam = eng::Camera::main())
        Check(cam->transform());
    else
        eng::Log::warn("JoystickInput: no main camera to read directions from");
}

void JoystickInput::Check(Transform& camera) {
    joystick = eng::findObjectOfType<eng::Joystick>(true);
    playerInput = getComponent<PlayerInput>();
    cameraTransform = &camera;
    // The choice holds until the next Check, even if the camera turns meanwhile.
    if (camera.eulerAngles().y == 0.0f)
        readFromJoystickAction = [this] { readFixedAxes(); };
    else
        readFromJoystickAction = [this] { readCameraRelative(); };
}

void JoystickInput::readFixedAxes() {
    if (!joystick) return;
    currentInput = Vec3(1, 0, 0) * joystick->horizontal() + Vec3(0, 0, 1) * joystick->vertical();
}

void JoystickInput::readCameraRelative() {
    if (!joystick || !cameraTransform) return;
    // Projected onto the ground plane but not normalised: a pitched camera's forward is shorter.
    Vec3 r = cameraTransform->right();
    r -= Vec3(0, 1, 0) * r.y;
    Vec3 f = cameraTransform->forward();
    f -= Vec3(0, 1, 0) * f.y;
    currentInput = r * joystick->horizontal() + f * joystick->vertical();
}

void JoystickInput::update() {
    if (readFromJoystickAction) readFromJoystickAction();
    if (playerInput) playerInput->OnPlayerInput.raise(currentInput);
}

}  // namespace game
