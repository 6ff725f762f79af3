#include "goblins/EnemyStateMachine.h"

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/Links.h"
#include "core/SaveGame.h"
#include "formations/ArmyLoader.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/CollectiblePositionloader.h"
#include "goblins/ColorChanger.h"
#include "goblins/ColorController.h"
#include "goblins/Throw.h"
#include "goblins/VfxController.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/EnemyDistanceController.h"
#include "player/HammerController.h"
#include "player/PlayerStateMachine.h"

namespace game {

EnemyStateMachine::EnemyStateMachine() {
    defineOperation("ScaleDown", [this] { ScaleDown(); });
    defineOperation("ActivateDeformGameObj", [this] { ActivateDeformGameObj(); });
}

void EnemyStateMachine::start() {
    // The army gives the id and the health, the hammer the damage, and a defeat is saved.
    GameFlowService* flow = GameFlowService::Instance.get();
    if (!Links::check(*this, {{"GameFlowService", flow != nullptr},
                              {"GameFlowService.ArmyLoader", flow && flow->ArmyLoader},
                              {"GameFlowService.HammerController", flow && flow->HammerController},
                              {"GameFlowService.gameEvents", flow && flow->gameEvents},
                              {"GameFlowService.SaveGame", flow && flow->SaveGame}}))
        return;
    ArmyLoader& loader = flow->ArmyLoader.require();
    // 1-2. The id, and the replay when this goblin's id reaches the stage's total: before this
    // goblin listens, so it is never restored itself.
    id = transform().siblingIndex() + ArmyLoader::SoldiersCount;
    if (id >= loader.AllSoldiersCount())
        if (auto* p = loader.Positionloader()) p->LoadPositions();
    eng::Time::setTargetFrameRate(60);
    _down = false;
    _health = loader.GetHealth();
    _lvl = _health * 0.5f;
    const int level = LevelAsInt();
    if (collectibleLvl) {
        collectibleLvl->SetColor(level);
    }
    SetColor();
    if (collectibleLvl) collectibleLvl->SetLvl(level);
    CollectiblePositionloader::OnLoadgame.join(this, "KillEnemy", [this](int i) { KillEnemy(i); });
    CollectiblePositionloader::OnGetDeadIds.join(this, "DestroyEnemy", [this](int i) { DestroyEnemy(i); });
}

void EnemyStateMachine::SetColor() {
    if (_colorController) _colorController->SetColor(LevelAsInt());
}

void EnemyStateMachine::HammerHit() {
    Damage();
    if (vfxControler) vfxControler->PlayAttackParticle();
}

void EnemyStateMachine::Damage() {
    ControlHealth(GameFlowService::Instance->HammerController->DamageAmount());
}

void EnemyStateMachine::ControlHealth(float damageAmount) {
    // A second hit in the frame of the defeat must not save the id twice.
    if (_down) return;
    _health -= damageAmount;
    if (_health > 0.0f) {
        if (colorChanger) colorChanger->SetNewColor(_health);
        return;
    }
    _down = true;
    SaveStack();
    if (auto* c = getComponent<eng::Collider>()) c->setEnabled(false);
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* player = flow->PlayerStateMachine.get())
            player->EnemyDistanceController().SubtractEnemy(&gameObject());
    ScaleDown();
}

void EnemyStateMachine::SaveStack() {
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    data.EnemyId.push_back(id);
    GameFlowService::Instance->SaveGame->SaveToFile(data, GameLoader::kIdFile);
}

void EnemyStateMachine::ScaleDown() {
    NullParent();
    eng::Tweens::scale(transform(), Vec3(0.0f), 0.1f).onComplete([this] { ActivateDeformGameObj(); });
}

void EnemyStateMachine::NullParent() {
    GameObject* body = _deformedEenmy.get();
    if (!body) return;
    Transform* parent = body->transform().parent();
    body->transform().setParent(parent ? parent->parent() : nullptr, true);
}

void EnemyStateMachine::ActivateDeformGameObj() {
    GameObject* body = _deformedEenmy.get();
    if (!body) return;
    if (auto* t = body->getComponent<Throw>()) t->setEnabled(true);
    body->setActive(true);
    gameObject().setActive(false);
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* player = flow->PlayerStateMachine.get())
            body->transform().lookAt(player->TransformPlayer());
    Vec3 e = body->transform().eulerAngles();
    body->transform().setEulerAngles(Vec3(e.x + 270.0f, e.y, e.z));
}

// An id listed twice (two goblins that share it, or a repeated entry) restores this goblin once:
// a second NullParent would lift the body another level, out of the army's unit parent.
void EnemyStateMachine::KillEnemy(int savedId) {
    if (savedId != id || _down) return;
    _down = true;
    NullParent();
    ActivateDeformGameObj();
}

void EnemyStateMachine::DestroyEnemy(int savedId) {
    if (savedId != id) return;
    gameObject().setActive(false);
}

}  // namespace game
