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

    // Writes data to the data path + filePath, replacing the file atomically. A failed write is
    // logged; the in-memory state is untouched and the next write tries again.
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
    void writeFile(const eng::DecodedRecord& record, const std::string& filePath);
    int failedWrites_ = 0;
};

}  // namespace game
