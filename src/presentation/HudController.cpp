#include "presentation/HudController.h"

#include "core/Services.h"
#include "goblins/EnemyAI.h"
#include "presentation/UiManager.h"

namespace game {

void HudController::start() {
    EnemyAI::OnEnemyAttack.join(this, "Damage", [this](float amount) { Damage(amount); });
}

void HudController::Damage(float damageAmount) {
    _health -= damageAmount;
    auto* service = UIService::Instance.get();
    if (UiManager* ui = service ? service->uiManager.get() : nullptr) ui->SetHeathBar(_health);
}

}  // namespace game
