/*
 * Keeps the player's health between 0 and a full 1, apart from a last strike that may take it
 * below zero. Strikes arrive through the enemy attack channel and restart the refill delay; update
 * ends a knockdown once the stun is over and then refills.
 */
#include "presentation/HudController.h"

#include <algorithm>

#include "core/GameFlowService.h"
#include "core/Services.h"
#include "goblins/EnemyAI.h"
#include "player/PlayerStateMachine.h"
#include "presentation/UiManager.h"

namespace game {

void HudController::start() {
    EnemyAI::OnEnemyAttack.join(this, "Damage", [this](float amount) { Damage(amount); });
}

void HudController::show() {
    auto* service = UIService::Instance.get();
    if (UiManager* ui = service ? service->uiManager.get() : nullptr) ui->SetHeathBar(_health);
}

void HudController::Damage(float damageAmount) {
    if (_knockedDown) return;  // down already: the strikes miss until the player is back up
    _health -= damageAmount;
    _lastStrike = eng::Time::timeAsDouble();
    show();
    if (_health <= 0.0f) knockDown();
}

void HudController::knockDown() {
    // Set before looking for the player: if there is none, nobody is stunned and the next update
    // clears it again.
    _knockedDown = true;
    ++_knockDowns;
    eng::Log::debug("the player is knocked down ({} so far)", _knockDowns);
    auto* flow = GameFlowService::Instance.get();
    PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    if (!player) return;
    // Back along the way the character faces, away from what it was fighting.
    Vec3 back = player->Character ? -player->Character->forward() : Vec3(0.0f, 0.0f, -1.0f);
    // Keeps the slide level. A character facing straight up or down leaves no usable length, so a
    // fixed direction replaces a division by almost zero.
    back.y = 0.0f;
    const float length = glm::length(back);
    back = length > 1e-4f ? back / length : Vec3(0.0f, 0.0f, -1.0f);
    player->Stun(stunTime, back * knockBack);
}

void HudController::update() {
    if (_knockedDown) {
        auto* flow = GameFlowService::Instance.get();
        PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
        if (player && player->Stunned()) return;
        _knockedDown = false;
        _lastStrike = -1e9;  // back up: the refill starts at once
    }
    if (_health >= 1.0f) return;
    if (eng::Time::timeAsDouble() - _lastStrike < refillDelay) return;
    // Refilling starts from zero even if the last strike overshot, say to -0.2. At 0.35 per
    // second, empty to full takes about 2.9 s.
    _health = std::min(1.0f, std::max(_health, 0.0f) + refillRate * eng::Time::deltaTime());
    show();
}

}  // namespace game
