#include "goblins/CollectiblePositionloader.h"

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/Links.h"

namespace game {

void CollectiblePositionloader::awake() {
    GameFlowService* flow = GameFlowService::Instance.get();
    Links::check(*this, {{"GameFlowService.gameEvents", flow && flow->gameEvents}});
}

void CollectiblePositionloader::LoadPositions() {
    // Copies: a goblin answering may change the lists (it never should, but a copy is cheap).
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    const std::vector<std::int32_t> lying = data.EnemyId;
    const std::vector<std::int32_t> gone = data.EnemyDeadId;
    for (int id : lying)
        OnLoadgame.raise(id);
    for (int id : gone)
        OnGetDeadIds.raise(id);
}

}  // namespace game
