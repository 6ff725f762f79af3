#include "presentation/CameraController.h"

#include "platform/render/VirtualCamera.h"
#include "player/JoystickInput.h"

namespace game {

void CameraController::start() {
    if (Cam1.size() < 2 || !Cam1[0] || !Cam1[1])
        eng::Log::error("CameraController on '{}' needs two cameras in Cam1; it stays idle", name());
    else if (!_joystickInput)
        eng::Log::error("CameraController on '{}' has no _joystickInput; it stays idle", name());
    else
        _ready = true;
}

void CameraController::switchCamera(int i) {
    if (!_ready) return;
    eng::VirtualCamera* main = Cam1[0].get();
    eng::VirtualCamera* second = Cam1[1].get();
    if (!main || !second) return;  // gone with their objects since start
    show(second->priority() < main->priority(), i);
}

void CameraController::ShowZoneCamera(int i) {
    show(true, i);
}

void CameraController::ShowFollowCamera() {
    show(false, 0);
}

void CameraController::show(bool zoneCamera, int i) {
    if (!_ready) return;
    eng::VirtualCamera* main = Cam1[0].get();
    eng::VirtualCamera* second = Cam1[1].get();
    if (!main || !second) return;
    eng::VirtualCamera* active = nullptr;
    if (zoneCamera) {
        main->setPriority(0);
        second->setPriority(1);
        Transform* target = i >= 0 && i < static_cast<int>(_lookTarget.size())
                                ? _lookTarget[static_cast<std::size_t>(i)].get()
                                : nullptr;
        if (!target) eng::Log::warn("camera zone {} has no look target", i);
        second->setLookAt(target);
        active = second;
    } else {
        main->setPriority(1);
        second->setPriority(0);
        active = main;
    }
    if (JoystickInput* joystick = _joystickInput.get()) joystick->Check(active->transform());
}

// The area's placement routine may call this before the controller has started (at the end
// of the frame the scene was built in), so it needs nothing but the follow camera.
void CameraController::SetDamping() {
    if (eng::VirtualCamera* main = Cam1.empty() ? nullptr : Cam1[0].get()) main->setDamping(Vec3(1.0f));
}

}  // namespace game
