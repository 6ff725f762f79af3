#pragma once
// The player's health on the HUD: every goblin attack takes its damage off and the health bar
// shows what is left (below zero it simply shows empty).
#include "core/GameObjects.h"

namespace game {

class HudController : public Component {
public:
    float _health = 1.0f;

    void start() override;
    void Damage(float damageAmount);
};

}  // namespace game
