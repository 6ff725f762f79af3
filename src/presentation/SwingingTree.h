#pragma once
// One tree of a TreeSwinger with its own drawn speeds, amplitudes and resting direction.
#include "core/GameObjects.h"

namespace game {

struct SwingingTree {
    SwingingTree(Transform* tree, float speedX, float speedY, float maxAngleX, float maxAngleY,
                 float direction)
        : tree(tree),
          speedX(speedX),
          speedY(speedY),
          maxAngleX(maxAngleX),
          maxAngleY(maxAngleY),
          direction(direction) {}

    Ref<Transform> tree;
    float speedX, speedY, maxAngleX, maxAngleY, direction;
};

}  // namespace game
