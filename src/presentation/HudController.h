#pragma once
// The player's health on the HUD: every goblin attack takes its damage off and the health bar
// shows what is left. Out of combat (no strike for refillDelay seconds) it refills; when it runs
// out the player is knocked back, away from the goblins, and stunned for stunTime seconds, and
// then it refills: nothing else is lost.
#include "core/GameObjects.h"

namespace game {

class HudController : public Component {
public:
    float _health = 1.0f;
    float refillDelay = 2.0f;
    float refillRate = 0.35f;  // of the health per second
    float stunTime = 1.0f;
    float knockBack = 2.5f;  // metres

    void start() override;
    void update() override;
    void Damage(float damageAmount);
    bool KnockedDown() const { return _knockedDown; }
    int KnockDowns() const { return _knockDowns; }  // since the scene began

private:
    void show();
    void knockDown();
    double _lastStrike = -1e9;
    bool _knockedDown = false;
    int _knockDowns = 0;
};

}  // namespace game
