#include "store/StoreController.h"

#include "core/GameFlowService.h"
#include "player/HammerController.h"

namespace game {

void StoreController::awake() {
    for (auto& c : OnBuyItem)
        c.clear();
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* hammer = flow->HammerController.get()) hammer->Run();
}

}  // namespace game
