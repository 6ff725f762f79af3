/*
 * Keeps the saved record files in step with play. At start it runs the per-level reset if that is
 * due, joins its channels and raises OnLevelDataReady; later, each delivery frees an item's key
 * through LevelSlot and rewrites that map's file. The records live in GameEvents and are changed
 * there first, then SaveToFile encodes them into one shared buffer that writeFile passes to the
 * save store.
 */
#include "core/SaveGame.h"

#include "core/GameChannels.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/LevelSlot.h"
#include "core/Links.h"
#include "core/PrefKeys.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/SaveStore.h"

namespace game {
using eng::Prefs;

void SaveGame::writeFile(const std::string& filePath) {
    eng::SavedFiles::write(filePath, buffer_);
}

void SaveGame::start() {
    GameFlowService* flow = GameFlowService::Instance.get();
    if (!Links::check(*this, {{"GameFlowService", flow != nullptr},
                              {"GameFlowService.LvlPRogress", flow && flow->LvlPRogress},
                              {"GameFlowService.gameEvents", flow && flow->gameEvents}}))
        return;
    // Must follow the link check, as it uses the game events untested, and precede
    // OnLevelDataReady, so that listeners find the ids already cleared.
    DelletData();
    channels::OnResetTrigger.join(this, "DelletData", [this](GameObject*) { DelletData(); });
    channels::OnFinishedLvl.join(this, "LevelFinished", [this](int) { LevelFinished(); });
    channels::OnReachedObjToJuiceMaker.join(this, "DeleteCollectiblesGoblin",
                                            [this](GameObject* x) { DeleteCollectiblesGoblin(x); });
    channels::OnReachedObjToShop.join(this, "DeleteCollectibleBottles",
                                      [this](GameObject* x) { DeleteCollectibleBottles(x); });
    OnLevelDataReady.raise();
}

void SaveGame::DelletData() {
    // LevelFinished sets this flag to 0 and the reset sets it to 1, so a start in the middle of a
    // level finds 1 and keeps the ids and collected coins.
    if (Prefs::getInt(PrefKeys::ISRESETED) != 0) return;
    Prefs::setInt(PrefKeys::ISRESETED, 1);
    Prefs::deleteKey(PrefKeys::COLLECTEDCOIN);
    DelleteIDs();
}

void SaveGame::DelleteIDs() {
    // A reference to the live record: memory and file are emptied together, while money and
    // NumberOfCollectibleOwned are saved again unchanged.
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    data.EnemyId.clear();
    data.EnemyDeadId.clear();
    SaveToFile(data, GameLoader::kIdFile);
}

// An item that never got a key (its slot was taken when it was stacked) erases nothing: key 0
// belongs to another item.
void SaveGame::DeleteCollectiblesGoblin(GameObject* x) {
    // Release runs first and returns the changed map, so the file is written without the delivered
    // item.
    SaveToFile(LevelSlot::Release(x, LevelSlot::Map::Goblins), GameLoader::kCollectibleFile);
}

void SaveGame::DeleteCollectibleBottles(GameObject* x) {
    SaveToFile(LevelSlot::Release(x, LevelSlot::Map::Bottles), GameLoader::kBottleFile);
}

void SaveGame::DeleteCollectiblesGoblin() {
    // The counter restarts together with the map, whose keys from 0 up are all free once it is
    // cleared.
    LevelSlot::Next(LevelSlot::Map::Goblins) = 0;
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct;
    rec.ColorViaLvl.clear();
    SaveToFile(rec, GameLoader::kCollectibleFile);
}

void SaveGame::DeleteCollectibleBottles() {
    LevelSlot::Next(LevelSlot::Map::Bottles) = 0;
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct2;
    rec.ColorViaLvl.clear();
    SaveToFile(rec, GameLoader::kBottleFile);
}

void SaveGame::LevelFinished() {
    // This only arms the reset: COLLECTEDCOIN stays until DelletData next runs.
    Prefs::setInt(PrefKeys::ISRESETED, 0);
    DelleteIDs();
    Prefs::save();  // a finished level is never lost: on disk at the end of this frame
}

// Empties the ids and both level maps but touches no preferences, so level and coins stay.
void SaveGame::DeletAll() {
    DelleteIDs();
    DeleteCollectibleBottles();
    DeleteCollectiblesGoblin();
}

void SaveGame::SomeSaveForPerformance() {
    SaveToFile(GameFlowService::Instance->gameEvents->saveGameData, GameLoader::kIdFile);
}

}  // namespace game
