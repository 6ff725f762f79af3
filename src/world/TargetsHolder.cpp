/*
 * Passes an area's anchor points to the stack controller, the juice maker and the army loader, all
 * reached through GameFlowService. The first holder to awake hands the stack and juice maker
 * theirs at once; a later one waits for OnResetTrigger, which it hears only while enabled. start()
 * labels the signs, then gives the loader its parent and place before raising OnLoadLvl.
 */
#include "world/TargetsHolder.h"

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "carry/Stacker.h"
#include "core/GameFlowService.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "formations/ArmyLoader.h"
#include "platform/ui/WorldText.h"
#include "player/TriggerPlayer.h"
#include "presentation/MoneyCollectionVfx.h"

namespace game {
namespace {
// Null when there is no flow service or it has no controller, so each caller checks the result.
StackController* stackController() {
    GameFlowService* flow = GameFlowService::Instance.get();
    return flow ? flow->StackController.get() : nullptr;
}
}  // namespace

void TargetsHolder::awake() {
    StackController* stack = stackController();
    if (!stack) eng::Log::error("TargetsHolder finds no StackController; the area's anchors stay unused");
    if (Juicmaker* juice = stack ? stack->JuiceMaker() : nullptr)
        juice->TextOnJuiceMaker(_JuiceNymbers.get());
    SetTargetsForTutorial();
    // The flag is static, shared by all holders: a second area that awakes while the first is in
    // play leaves the stack's anchors alone until OnResetTrigger is raised.
    if (!_IsPropertySeted) {
        _IsPropertySeted = true;
        SetNewAreaProperties();
    }
}

void TargetsHolder::onEnable() {
    // onDisable leaves with this same owner and name, so change both together.
    TriggerPlayer::OnResetTrigger.join(this, "SetNewAreaProperties",
                                       [this](GameObject*) { SetNewAreaProperties(); });
}

void TargetsHolder::onDisable() {
    TriggerPlayer::OnResetTrigger.leave(this, "SetNewAreaProperties");
}

// The newest area's places are the ones the tutorial points at.
void TargetsHolder::SetTargetsForTutorial() {
    OnTargetsForTutorial.raise(*this);
}

void TargetsHolder::SetNewAreaProperties() {
    StackController* stack = stackController();
    if (!stack) return;
    stack->CollectArea(_collectArea.get());
    Juicmaker* juice = stack->JuiceMaker();
    if (juice) juice->HammerJuiceMaker(JuiceMakerHammer.get());
    stack->TargetTransform(_target);
    // The collect area and the stack's targets are set even without a juice maker; only what
    // follows needs one.
    if (!juice) return;
    juice->Place(_stackPlace);
    juice->PlaceOfGeneration(_PlaceOfGeneration.get());
    if (Stacker* places = juice->Stacker()) places->Place(_stackPlace);
}

void TargetsHolder::start() {
    SaveData* save = SaveData::Instance.get();
    GameFlowService* flow = GameFlowService::Instance.get();
    ArmyLoader* loader = flow ? flow->ArmyLoader.get() : nullptr;
    if (!save || !loader) {
        eng::Log::error("TargetsHolder has no {}; the area stays empty", save ? "ArmyLoader" : "SaveData");
        return;
    }
    const int level = save->GetLevel();
    if (_gateTxt.size() >= 3) {
        eng::WorldText* first = _gateTxt[0].get();
        if (first) first->setText("Level " + std::to_string(level));
        // The gate names the level it leads to: after the last one the game goes on at level 1.
        if (eng::WorldText* gate = _gateTxt[1].get())
            gate->setText("Level " + std::to_string(save->NextLevel(level)));
        // The third sign copies the first one's text, so it stays unchanged when the first is
        // missing.
        if (eng::WorldText* back = _gateTxt[2].get(); back && first) back->setText(first->text());
    }
    if (FxService* fx = FxService::Instance.get())
        if (MoneyCollectionVfx* vfx = fx->MoneyCollectionVfx.get()) vfx->WorldTarget(_cnetreOfShop.get());
    loader->Parent(&transform());
    loader->ExmapleArmyPlace(_placeOfExmapleArmy.get());
    OnLoadLvl.raise();
}

}  // namespace game
