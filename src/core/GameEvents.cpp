/*
 * Reads three saved records on awake and writes each back, then announces the start and end of a
 * round. Every load hands its record to a callback, Load, Load2 or Load3, which saves it under the
 * file key it came from. StartRound and EndRound take the level from SaveData and raise a report
 * before the plain game event.
 */
#include "core/GameEvents.h"

#include "core/GameLoader.h"
#include "core/Links.h"
#include "core/SaveData.h"
#include "core/SaveGame.h"

namespace game {

void GameEvents::awake() {
    CollectibleStruct.ColorViaLvl.clear();
    CollectibleStruct2.ColorViaLvl.clear();
    // The files are read and written back now, and the round's level is read when it starts.
    if (!Links::check(*this, {{"GameLoader", bool(GameLoader::Instance)},
                              {"SaveGame", bool(SaveGame::Instance)},
                              {"SaveData", bool(SaveData::Instance)}}))
        return;
    auto& loader = GameLoader::Instance.require();
    loader.LoadFromFile<SaveGameData>(saveGameData, GameLoader::kIdFile,
                                      [this](const SaveGameData& d) { Load(d); });
    // The game:: is required: inside this class the plain name means the member, which hides the
    // type.
    loader.LoadFromFile<game::CollectibleStruct>(CollectibleStruct, GameLoader::kCollectibleFile,
                                                 [this](const game::CollectibleStruct& d) { Load2(d); });
    loader.LoadFromFile<game::CollectibleStruct>(CollectibleStruct2, GameLoader::kBottleFile,
                                                 [this](const game::CollectibleStruct& d) { Load3(d); });
}

void GameEvents::Load(const SaveGameData& data) {
    saveGameData = data;
    SaveGame::Instance->SaveToFile(saveGameData, GameLoader::kIdFile);
}

// The goblin and bottle level components read their files themselves; the loaded maps are
// only written back unchanged.
void GameEvents::Load2(const game::CollectibleStruct& data) {
    SaveGame::Instance->SaveToFile(data, GameLoader::kCollectibleFile);
}

void GameEvents::Load3(const game::CollectibleStruct& data) {
    SaveGame::Instance->SaveToFile(data, GameLoader::kBottleFile);
}

void GameEvents::StartRound() {
    _roundStarted = true;
    int level = SaveData::Instance->GetLevel();
    OnRoundStartReport.raise(std::to_string(level));
    OnGameStarted.raise();
}

void GameEvents::EndRound(bool win) {
    // The first result stands: after EndRound(true), a later EndRound(false) raises nothing. The
    // flag is set before any channel is raised, so a listener that calls back in returns here too.
    if (_roundIsOver) return;
    _roundIsOver = true;
    // Read before SaveLevelFinished below, so the report carries the level just played.
    int level = SaveData::Instance->GetLevel();
    OnRoundEndReport.raise(std::to_string(level), win);
    if (win) {
        OnPlayerWon.raise();
        // Comes after the win is raised; a loss records no finished level.
        SaveData::Instance->SaveLevelFinished();
    } else {
        OnPlayerLost.raise();
    }
}

}  // namespace game
