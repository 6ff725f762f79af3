/*
 * Finds the player through the game flow service and turns toward where it stands at that moment;
 * without a player it warns and keeps its rotation.
 */
#include "presentation/Looker.h"

#include "core/GameFlowService.h"
#include "player/PlayerStateMachine.h"

namespace game {

void Looker::start() {
    GameFlowService* flow = GameFlowService::Instance.get();
    PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    if (!player) {
        eng::Log::warn("Looker on '{}' finds no player to look at", name());
        return;
    }
    transform().lookAt(player->TransformPlayer());
}

}  // namespace game
