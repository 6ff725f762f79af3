/*
 * Shares the state of the current drag: two swipe amounts and a finger-up flag, written by the
 * touch handlers and open to callers through getters and setters.
 */
#pragma once
// Tracks finger drags (swiped amounts this frame) and holds the first-touch hider.
#include "core/GameObjects.h"
#include "platform/input/Finger.h"

namespace game {

class FirstTouch;

class InputController : public Component {
public:
    float _rotationSpeedY = 1.0f;
    float _rotationSpeedX = 1.0f;
    // The member has the same name as its class, so the type needs the game:: prefix here.
    Ref<game::FirstTouch> FirstTouch;

    bool IsFingerUp() const { return _isFingerUp; }
    void IsFingerUp(bool v) { _isFingerUp = v; }
    float SwipedAmountX() const { return _swipedAmountX; }
    void SwipedAmountX(float v) { _swipedAmountX = v; }
    float SwipedAmountY() const { return _swipedAmountY; }
    void SwipedAmountY(float v) { _swipedAmountY = v; }

    void start() override;
    void UpdateFingerPose(const eng::Finger& finger);
    void ResetTouch(const eng::Finger& finger);

private:
    // Also false before any touch, so false alone does not prove that a finger is down.
    bool _isFingerUp = false;
    float _swipedAmountX = 0.0f;
    float _swipedAmountY = 0.0f;
};

}  // namespace game
