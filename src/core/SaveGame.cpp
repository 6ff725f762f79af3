#include "core/SaveGame.h"

#include <algorithm>

#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/Links.h"
#include "core/PrefKeys.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveStore.h"
#include "player/TriggerPlayer.h"
#include "world/LevelProgress.h"

namespace game {
using eng::Prefs;

void SaveGame::writeFile(const std::string& filePath) {
    eng::SavedFiles::write(filePath, buffer_);
}

void SaveGame::start() {
    GameFlowService* flow = GameFlowService::Instance.get();
    if (!Links::check(*this, {{"GameFlowService", flow != nullptr},
                              {"GameFlowService.LvlPRogress", flow && flow->LvlPRogress}}))
        return;
    DelletData();
    TriggerPlayer::OnResetTrigger.join(this, "DelletData", [this](GameObject*) { DelletData(); });
    LevelProgress::OnFinishedLvl.join(this, "LevelFinished", [this](int) { LevelFinished(); });
    StackController::OnReachedObjToJuiceMaker.join(this, "DeleteCollectiblesGoblin",
                                                   [this](GameObject* x) { DeleteCollectiblesGoblin(x); });
    StackController::OnReachedObjToShop.join(this, "DeleteCollectibleBottles",
                                             [this](GameObject* x) { DeleteCollectibleBottles(x); });
    flow->LvlPRogress->CAller();
}

void SaveGame::DelletData() {
    if (Prefs::getInt(PrefKeys::ISRESETED) != 0) return;
    Prefs::setInt(PrefKeys::ISRESETED, 1);
    Prefs::deleteKey(PrefKeys::COLLECTEDCOIN);
    DelleteIDs();
}

void SaveGame::DelleteIDs() {
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    data.EnemyId.clear();
    data.EnemyDeadId.clear();
    SaveToFile(data, GameLoader::kIdFile);
}

// An item that never got a key (its slot was taken when it was stacked) erases nothing: key 0
// belongs to another item. The counter never goes below 0, so keys stay non-negative.
void SaveGame::DeleteCollectiblesGoblin(GameObject* x) {
    CollectibleLvl::pos = std::max(0, CollectibleLvl::pos - 1);
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct;
    if (x)
        if (auto* lvl = x->getComponent<CollectibleLvl>(); lvl && lvl->Id) {
            rec.ColorViaLvl.erase(*lvl->Id);
            lvl->Id.reset();  // delivered: the key is free for the next body
        }
    SaveToFile(rec, GameLoader::kCollectibleFile);
}

void SaveGame::DeleteCollectibleBottles(GameObject* x) {
    BottleLevel::pos = std::max(0, BottleLevel::pos - 1);
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct2;
    if (x)
        if (auto* lvl = x->getComponent<BottleLevel>(); lvl && lvl->Id) {
            rec.ColorViaLvl.erase(*lvl->Id);
            lvl->Id.reset();  // sold: the key is free for the next bottle
        }
    SaveToFile(rec, GameLoader::kBottleFile);
}

void SaveGame::DeleteCollectiblesGoblin() {
    CollectibleLvl::pos = 0;
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct;
    rec.ColorViaLvl.clear();
    SaveToFile(rec, GameLoader::kCollectibleFile);
}

void SaveGame::DeleteCollectibleBottles() {
    BottleLevel::pos = 0;
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct2;
    rec.ColorViaLvl.clear();
    SaveToFile(rec, GameLoader::kBottleFile);
}

void SaveGame::LevelFinished() {
    Prefs::setInt(PrefKeys::ISRESETED, 0);
    DelleteIDs();
    Prefs::save();  // a finished level is never lost: on disk at the end of this frame
}

void SaveGame::DeletAll() {
    DelleteIDs();
    DeleteCollectibleBottles();
    DeleteCollectiblesGoblin();
}

void SaveGame::SomeSaveForPerformance() {
    SaveToFile(GameFlowService::Instance->gameEvents->saveGameData, GameLoader::kIdFile);
}

}  // namespace game
