#pragma once
// From "walk that way" to the joystick's two axes, and the way out when the player does not get
// anywhere.
//
// The axes: the screen's right and up, as the camera shows the ground. The player walks along
// the camera's right for the horizontal axis and along its forward (flattened onto the ground)
// for the vertical one, so the direction is expressed in those two.
//
// The way out: the steering watches the player's position while it asks for motion. When the
// player has not moved `stuckDistance` in `stuckTime` seconds, it sidesteps (to one side, then
// the other the next time) for `sidestepTime` seconds, then walks on as asked.
#include "platform/base/Math.h"

namespace bot {

using eng::Vec2;

class Steering {
public:
    float stuckTime = 0.8f;
    float stuckDistance = 0.3f;
    float sidestepTime = 0.5f;

    // Axes (each in [-1, 1], length `strength` at most 1) that walk along `direction` (x, z on
    // the ground) seen by a camera whose right and forward on the ground are given (they need not
    // be unit length; a zero direction gives zero axes). Never exactly on the line
    // horizontal + vertical = 0, which the player reads as a centred stick.
    static Vec2 axesFor(Vec2 direction, Vec2 cameraRight, Vec2 cameraForward, float strength = 1.0f);

    // This frame's direction to walk: `wanted`, or a sidestep while getting unstuck. `moving`
    // says whether the player should be moving now (it is asked to and may).
    Vec2 update(Vec2 position, Vec2 wanted, bool moving, float dt);
    // Forget the watch (a new goal, a stop).
    void reset();
    // Sidesteps since the last reset: how often the player got stuck on the way to this goal.
    int sidesteps() const { return sidesteps_; }
    bool sidestepping() const { return sidestepLeft_ > 0.0f; }

private:
    Vec2 anchor_{0.0f};
    bool anchored_ = false;
    float watched_ = 0.0f;
    float sidestepLeft_ = 0.0f;
    Vec2 sidestep_{0.0f};
    int sidesteps_ = 0;
    bool nextSideLeft_ = true;
};

}  // namespace bot
