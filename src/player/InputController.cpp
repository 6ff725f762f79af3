/*
 * Joins the finger update and finger up channels and turns them into swipe amounts that others
 * read through the getters.
 */
#include "player/InputController.h"

#include "platform/input/Touch.h"

namespace game {

void InputController::start() {
    eng::Touch::onFingerUpdate.join(this, "UpdateFingerPose",
                                    [this](const eng::Finger& f) { UpdateFingerPose(f); });
    eng::Touch::onFingerUp.join(this, "ResetTouch", [this](const eng::Finger& f) { ResetTouch(f); });
}

void InputController::UpdateFingerPose(const eng::Finger& finger) {
    // A delta of 10 at speed 1 and a 0.02 s frame gives 0.2. The amount replaces the previous one
    // and is not summed.
    _swipedAmountY = finger.screenDelta.y * _rotationSpeedY * eng::Time::deltaTime();
    _swipedAmountX = finger.screenDelta.x * _rotationSpeedX * eng::Time::deltaTime();
    _isFingerUp = false;
}

void InputController::ResetTouch(const eng::Finger&) {
    _isFingerUp = true;
    _swipedAmountX = 0.0f;
    _swipedAmountY = 0.0f;
}

}  // namespace game
