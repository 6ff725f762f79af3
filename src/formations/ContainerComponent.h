#pragma once
// Turns its object steadily: (X, Y, Z) degrees per second per unit of speed, in its own frame.
#include "core/GameObjects.h"

namespace game {

class ContainerComponent : public Component {
public:
    float speed = 5.0f;
    float X = 0.0f, Y = 0.0f, Z = 0.0f;

    void update() override {
        float k = eng::Time::deltaTime() * speed;
        if (X == 0.0f && Y == 0.0f && Z == 0.0f) return;
        transform().setLocalRotation(transform().localRotation() * eng::math::euler(X * k, Y * k, Z * k));
    }
};

}  // namespace game
