#include "presentation/TreeSwinger.h"

#include <cmath>

namespace game {
// Uniform in [-halfWidth, +halfWidth] (xorshift32: small, and the same on every platform).
float TreeSwinger::Spread(float halfWidth) {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    const float u = static_cast<float>(_state >> 8) / static_cast<float>((1u << 24) - 1);
    return (u * 2.0f - 1.0f) * halfWidth;
}

void TreeSwinger::start() {
    _state = seed ? seed : 1u;
    for (int i = 0; i < transform().childCount(); ++i) {
        Transform* child = transform().child(i);
        // Five draws per tree, always in this order, so a seed gives the same forest.
        const float speedX = swingSpeedX + Spread(swingSpeedRandomnessX);
        const float speedY = swingSpeedY + Spread(swingSpeedRandomnessY);
        const float maxAngleX = swingMaxAngleX + Spread(swingMaxAngleRandomnessX);
        const float maxAngleY = swingMaxAngleY + Spread(swingMaxAngleRandomnessY);
        const float dir = direction + Spread(directionRandomness);
        trees.emplace_back(child, speedX, speedY, maxAngleX, maxAngleY, dir);
    }
}

void TreeSwinger::update() {
    const double t = eng::Time::timeAsDouble();
    for (const SwingingTree& s : trees) {
        Transform* tree = s.tree.get();
        if (!tree) continue;
        const float x = s.maxAngleX * static_cast<float>(std::sin(t * s.speedX));
        const float y =
            enableYAxisSwinging ? s.maxAngleY * static_cast<float>(std::sin(t * s.speedY)) : s.direction;
        tree->setEulerAngles(Vec3(x, y, 0.0f));
    }
}

}  // namespace game
