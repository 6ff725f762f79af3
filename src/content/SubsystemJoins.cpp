/*
 * Connects channels raised by some game subsystems to methods of others, so the raising side need
 * not know who listens. joinSubsystems takes each listener out of the flow, effects or interface
 * service and joins small callbacks that forward the channel's value to it. A listener that is
 * absent from its service gets no joins, and the rest are still made.
 */
#include "content/SubsystemJoins.h"

#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/SaveGame.h"
#include "core/Services.h"
#include "formations/ExampleArmy.h"
#include "formations/FormationBase.h"
#include "player/HammerController.h"
#include "player/TriggerPlayer.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/UiManager.h"
#include "store/StoreController.h"
#include "tutorial/TutiralStateMachine.h"
#include "world/LevelProgress.h"
#include "world/TargetsHolder.h"

namespace content {
using namespace game;

// Each listener is read once, here, so the services must be filled before this call; one set later
// stays unjoined.
void joinSubsystems(const GameFlowService& flow, const UIService& ui, const FxService& fx) {
    if (StackController* stack = flow.StackController.get()) {
        // The callback captures a raw pointer, so the owner passed first must be that same object:
        // its destruction is what ends the join.
        HammerController::OnCapacityChanged.join(stack, "MaxCollected",
                                                 [stack](int v) { stack->MaxCollected(v); });
        TriggerPlayer::OnInAreaChanged.join(stack, "IsInArea", [stack](bool v) { stack->IsInArea(v); });
    }
    if (LevelProgress* progress = flow.LvlPRogress.get()) {
        SaveGame::OnLevelDataReady.join(progress, "CAller", [progress] { progress->CAller(); });
        StackController::OnBottlePaid.join(progress, "AddCollectedNum",
                                           [progress](int v) { progress->AddCollectedNum(v); });
    }
    if (MoneyCollectionVfx* coins = fx.MoneyCollectionVfx.get())
        StackController::OnCoinFlight.join(coins, "PlayCollectVfx", [coins] { coins->PlayCollectVfx(); });
    if (UiManager* manager = ui.uiManager.get()) {
        ExampleArmy::OnLoadingOver.join(manager, "HideLoadingPanel",
                                        [manager] { manager->HideLoadingPanel(); });
        // This channel and the next both carry an int, so swapped callbacks would still compile.
        StoreController::OnCounterText.join(manager, "SetText", [manager](int v) { manager->SetText(v); });
        StoreController::OnCounterCount.join(manager, "CollectibleCount",
                                             [manager](int v) { manager->CollectibleCount(v); });
    }
    if (TutiralStateMachine* tutorial = flow.tutiralStateMachine.get())
        TargetsHolder::OnTargetsForTutorial.join(tutorial, "TakeTargets",
                                                 [tutorial](TargetsHolder& h) { tutorial->TakeTargets(h); });
}

}  // namespace content
