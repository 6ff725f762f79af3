#pragma once
// Holds the carrier template and can take one carrier from the pool; nothing in the game calls it.
#include "core/GameObjects.h"

namespace game {

class SplineController : public Component {
public:
    const eng::Prefab* _moverViaSpline = nullptr;

    void Spawn();
    void update() override {}
};

}  // namespace game
