#pragma once
// SaveGame: writes the saved record files and runs the per-level reset at the right moments.
#include <string>

#include "core/GameObjects.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordFile.h"

namespace game {

class SaveGame : public Component, public eng::ServiceSingleton<SaveGame> {
public:
    void awake() override { registerAsService(this); }
    void start() override;
    // The app going to the background may be the last chance to save.
    void onApplicationPause(bool paused) override;

    // Saves data to the data path + filePath. The file is written at the end of the frame (once,
    // however many saves the frame made), atomically; GameLoader reads the pending record until
    // then. A failed write is logged; the in-memory state is untouched and the write is tried
    // again.
    template <class R>
    void SaveToFile(const R& data, const std::string& filePath) {
        writeFile(eng::toDecoded(data), filePath);
    }

    void DelletData();
    void DelleteIDs();
    void DeleteCollectiblesGoblin(GameObject* x);
    void DeleteCollectibleBottles(GameObject* x);
    void DeleteCollectiblesGoblin();
    void DeleteCollectibleBottles();
    void LevelFinished();
    void DeletAll();
    void SomeSaveForPerformance();

private:
    void writeFile(eng::DecodedRecord record, const std::string& filePath);
};

}  // namespace game
