/*
 * Finds the goblin's id through the linked state machine, edits both lists in the shared
 * saveGameData and saves that record in the same call.
 */
#include "goblins/CollectobleRemoverId.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/Links.h"
#include "core/SaveGame.h"
#include "goblins/EnemyStateMachine.h"

namespace game {

void CollectobleRemoverId::start() {
    GameFlowService* flow = GameFlowService::Instance.get();
    Links::check(*this, {{"_enemyStateMachine", bool(_enemyStateMachine)},
                         {"GameFlowService.gameEvents", flow && flow->gameEvents},
                         {"GameFlowService.SaveGame", flow && flow->SaveGame}});
}

void CollectobleRemoverId::Remove(GameObject* triggeredObj) {
    // A call about another object is ignored, so one body's pickup does not move a different
    // goblin's id.
    if (triggeredObj != &gameObject()) return;
    const int goblinId = _enemyStateMachine->ID();
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    auto it = std::find(data.EnemyId.begin(), data.EnemyId.end(), goblinId);
    // For goblin 7, {4, 7} becomes {4}; an id not found here still joins EnemyDeadId below.
    if (it != data.EnemyId.end()) data.EnemyId.erase(it);
    data.EnemyDeadId.push_back(goblinId);
    GameFlowService::Instance->SaveGame->SaveToFile(data, GameLoader::kIdFile);
}

}  // namespace game
