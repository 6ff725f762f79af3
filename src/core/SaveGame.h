#pragma once
// SaveGame: writes the saved record files and runs the per-level reset at the right moments.
#include <string>

#include <vector>

#include "core/GameObjects.h"
#include "platform/storage/RecordEncoder.h"

namespace game {

class SaveGame : public Component, public eng::ServiceSingleton<SaveGame> {
public:
    // The saved data is ready for the level: the per-level reset has run at start (the scene
    // hands it to the level progress, which then sets itself up).
    static inline Channel<> OnLevelDataReady;

    void awake() override { registerAsService(this); }
    void start() override;
    // Saves data as the file at the data path + filePath. The file is kept with the prefs and
    // the other files, and reaches the disk with them in the next save snapshot (at most a
    // second later; GameLoader reads it back at once). A failed write is logged; the in-memory
    // state is untouched and the write is tried again.
    template <class R>
    void SaveToFile(const R& data, const std::string& filePath) {
        eng::record_codec::encodeInto(data, buffer_);
        writeFile(filePath);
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
    void writeFile(const std::string& filePath);

    std::vector<std::uint8_t> buffer_;  // reused: a save on the frame allocates nothing
};

}  // namespace game
