#include "core/SaveGame.h"

#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/PrefKeys.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "platform/storage/Prefs.h"
#include "player/TriggerPlayer.h"
#include "world/LevelProgress.h"

namespace game {
using eng::Prefs;

void SaveGame::writeFile(const eng::DecodedRecord& record, const std::string& filePath) {
    const std::string path = GameLoader::PathOf(filePath);
    try {
        eng::record_file::writeDecoded(path, record);
    } catch (const std::exception& e) {
        if (failedWrites_++ == 0)
            eng::Log::error(
                "could not save \"{}\": {}; progress stays in memory and the next save tries again", filePath,
                e.what());
        return;
    }
    if (failedWrites_ > 0) eng::Log::info("saving works again after {} failed write(s)", failedWrites_);
    failedWrites_ = 0;
}

void SaveGame::start() {
    DelletData();
    TriggerPlayer::OnResetTrigger.join(this, "DelletData", [this](GameObject*) { DelletData(); });
    LevelProgress::OnFinishedLvl.join(this, "LevelFinished", [this](int) { LevelFinished(); });
    StackController::OnReachedObjToJuiceMaker.join(this, "DeleteCollectiblesGoblin",
                                                   [this](GameObject* x) { DeleteCollectiblesGoblin(x); });
    StackController::OnReachedObjToShop.join(this, "DeleteCollectibleBottles",
                                             [this](GameObject* x) { DeleteCollectibleBottles(x); });
    GameFlowService::Instance->LvlPRogress->CAller();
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

void SaveGame::DeleteCollectiblesGoblin(GameObject* x) {
    CollectibleLvl::pos -= 1;
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct;
    if (x)
        if (auto* lvl = x->getComponent<CollectibleLvl>()) rec.ColorViaLvl.erase(lvl->Id);
    SaveToFile(rec, GameLoader::kCollectibleFile);
}

void SaveGame::DeleteCollectibleBottles(GameObject* x) {
    BottleLevel::pos -= 1;
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct2;
    if (x)
        if (auto* lvl = x->getComponent<BottleLevel>()) rec.ColorViaLvl.erase(lvl->Id);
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
