#include "presentation/CameraController.h"

#include "platform/render/VirtualCamera.h"
#include "player/JoystickInput.h"

namespace game {

void CameraController::switchCamera(int i) {
    if (Cam1.size() < 2 || !Cam1[0] || !Cam1[1]) {
        eng::Log::warn("CameraController needs two cameras to switch between");
        return;
    }
    eng::VirtualCamera* active = nullptr;
    if (Cam1[1]->priority() < Cam1[0]->priority()) {
        Cam1[0]->setPriority(0);
        Cam1[1]->setPriority(1);
        if (i >= 0 && i < static_cast<int>(_lookTarget.size()))
            Cam1[1]->setLookAt(_lookTarget[static_cast<std::size_t>(i)].get());
        else
            eng::Log::warn("camera zone {} has no look target", i);
        active = Cam1[1].get();
    } else {
        Cam1[0]->setPriority(1);
        Cam1[1]->setPriority(0);
        active = Cam1[0].get();
    }
    if (_joystickInput) _joystickInput->Check(active->transform());
}

void CameraController::SetDamping() {
    if (!Cam1.empty() && Cam1[0]) Cam1[0]->setDamping(Vec3(1.0f));
}

}  // namespace game
