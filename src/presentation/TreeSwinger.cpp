#include "presentation/TreeSwinger.h"

#include <cmath>

#include "platform/render/MeshRenderer.h"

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
        Sway(trees.emplace_back(child, speedX, speedY, maxAngleX, maxAngleY, dir));
    }
}

// The tree rests in its direction (turned about y only while the y sway is off) and leans
// as it is drawn: about x by the x sway, and about y by the y sway when that is on.
void TreeSwinger::Sway(const SwingingTree& s) {
    Transform* tree = s.tree.get();
    if (!tree) return;
    tree->setEulerAngles(Vec3(0.0f, enableYAxisSwinging ? 0.0f : s.direction, 0.0f));
    eng::DrawSway sway;
    sway.pivot = tree;
    sway.amplitudeX = s.maxAngleX;
    sway.speedX = s.speedX;
    if (enableYAxisSwinging) {
        sway.amplitudeY = s.maxAngleY;
        sway.speedY = s.speedY;
    }
    std::vector<eng::MeshRenderer*> renderers;
    tree->gameObject().getComponentsInChildren(renderers, true);
    for (eng::MeshRenderer* r : renderers)
        r->setSway(sway);
}

}  // namespace game
