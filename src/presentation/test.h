#pragma once
// Lies flat and turned toward where the player stood when it started: it faces the player
// once, then every frame holds its x and z angles at -90 and 90 with that y angle.
#include "core/GameObjects.h"

namespace game {

class test : public Component {
public:
    float x = 0.0f;  // not used

    void start() override;
    void update() override;

private:
    // The y angle taken once the object faced the player. Read back from the rotation every
    // frame, it would wander: at an x of -90 the Euler angles y and z are one and the same turn.
    float _yaw = 0.0f;
};

}  // namespace game
