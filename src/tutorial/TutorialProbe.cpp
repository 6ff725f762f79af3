/*
 * Answers the stages' questions from the live controllers. Each call looks them up again through
 * GameFlowService and keeps nothing, so a replaced controller is picked up at the next question. A
 * missing link anywhere along the way gives 0 or false instead of a null access.
 */
#include "tutorial/TutorialProbe.h"

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "store/StoreController.h"
#include "world/LevelProgress.h"

namespace game {
namespace {
StackController* stack() {
    GameFlowService* flow = GameFlowService::Instance.get();
    return flow ? flow->StackController.get() : nullptr;
}
}  // namespace

int RegistryTutorialProbe::goblinsCarried() const {
    StackController* s = stack();
    // The stack's counts are indexed by kind: 0 holds the goblins and 1 the bottles.
    return s ? s->CurrentCollected()[0] : 0;
}

int RegistryTutorialProbe::bottlesCarried() const {
    StackController* s = stack();
    return s ? s->CurrentCollected()[1] : 0;
}

int RegistryTutorialProbe::capacity() const {
    StackController* s = stack();
    return s ? s->MaxCollected() : 0;
}

int RegistryTutorialProbe::bottlesWaiting() const {
    StackController* s = stack();
    Juicmaker* j = s ? s->JuiceMaker() : nullptr;
    return j ? j->J() : 0;
}

bool RegistryTutorialProbe::affordable(int slot) const {
    GameFlowService* flow = GameFlowService::Instance.get();
    StoreController* store = flow ? flow->Store.get() : nullptr;
    // The slot is checked against the price list's real length before it is used as an index.
    if (!store || slot < 0 || slot >= static_cast<int>(store->CurrentCost().size())) return false;
    // An exact balance is enough: 50 coins cover a price of 50.
    return store->Coin() >= store->CurrentCost()[static_cast<std::size_t>(slot)];
}

bool RegistryTutorialProbe::stageFinished() const {
    GameFlowService* flow = GameFlowService::Instance.get();
    LevelProgress* progress = flow ? flow->LvlPRogress.get() : nullptr;
    return progress && progress->Value >= 1.0f;
}

}  // namespace game
