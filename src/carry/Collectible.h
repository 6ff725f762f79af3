#pragma once
// Puts an item down at its resting height when it appears.
#include "core/GameObjects.h"

namespace game {

class Collectible : public Component {
public:
    float _groundY = 0.0f;
    void onEnable() override {
        Vec3 p = transform().position();
        transform().setPosition(Vec3(p.x, _groundY, p.z));
    }
};

}  // namespace game
