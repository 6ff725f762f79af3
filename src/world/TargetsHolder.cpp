#include "world/TargetsHolder.h"

#include "carry/Juicmaker.h"
#include "carry/MoneyCollectionVfx.h"
#include "carry/StackController.h"
#include "carry/Stacker.h"
#include "core/GameFlowService.h"
#include "core/SaveData.h"
#include "core/Services.h"
#include "formations/ArmyLoader.h"
#include "platform/ui/WorldText.h"
#include "player/TriggerPlayer.h"

namespace game {
namespace {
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
    TriggerPlayer::OnResetTrigger.join(this, "SetNewAreaProperties",
                                       [this](GameObject*) { SetNewAreaProperties(); });
    if (!_IsPropertySeted) {
        _IsPropertySeted = true;
        SetNewAreaProperties();
    }
}

void TargetsHolder::SetNewAreaProperties() {
    StackController* stack = stackController();
    if (!stack) return;
    stack->CollectArea(_collectArea.get());
    Juicmaker* juice = stack->JuiceMaker();
    if (juice) juice->HammerJuiceMaker(JuiceMakerHammer.get());
    stack->TargetTransform(_target);
    if (!juice) return;
    juice->Place(_stackPlace);
    juice->PlaceOfGeneration(_PlaceOfGeneration.get());
    if (Stacker* places = juice->Stacker()) places->Place(_stackPlace);
}

void TargetsHolder::start() {
    const int level = SaveData::Instance->GetLevel();
    if (_gateTxt.size() >= 3) {
        if (_gateTxt[0]) _gateTxt[0]->setText("Level " + std::to_string(level));
        if (_gateTxt[1]) _gateTxt[1]->setText("Level " + std::to_string(level + 1));
        if (_gateTxt[2] && _gateTxt[0]) _gateTxt[2]->setText(_gateTxt[0]->text());
    }
    if (FxService* fx = FxService::Instance.get())
        if (MoneyCollectionVfx* vfx = fx->MoneyCollectionVfx.get()) vfx->WorldTarget(_cnetreOfShop.get());
    ArmyLoader& loader = GameFlowService::Instance->ArmyLoader.require();
    loader.Parent(&transform());
    loader.ExmapleArmyPlace(_placeOfExmapleArmy.get());
    OnLoadLvl.raise();
}

}  // namespace game
