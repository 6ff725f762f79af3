#pragma once
// GameLoader: reads the saved record files. A missing file is the normal first run; a file
// that cannot be read is logged in one line, moved aside as "<name>.corrupt" (".corrupt.1",
// ... when earlier copies are there) and treated as missing, so one damaged save never stops
// the game from loading the rest.
#include <functional>
#include <string>

#include "core/GameObjects.h"
#include "platform/scene/Component.h"
#include "platform/storage/AppFolder.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/RecordWriteQueue.h"

namespace game {

class GameLoader : public Component, public eng::ServiceSingleton<GameLoader> {
public:
    static inline const char* kIdFile = "Id";
    static inline const char* kCollectibleFile = "Collectible";
    static inline const char* kBottleFile = "Bottle";

    void awake() override { registerAsService(this); }

    // The data path followed directly by the file name (no separator).
    static std::string PathOf(const std::string& filePath) {
        return eng::AppFolder::persistentDataPath() + filePath;
    }

    // Calls x with the record when the file exists and holds an R; otherwise does nothing. A
    // record saved this frame and not yet written is read as saved.
    template <class R>
    void LoadFromFile(const R& structt, const std::string& filePath, const std::function<void(const R&)>& x) {
        (void)structt;  // names the record type only
        const std::string path = PathOf(filePath);
        std::optional<R> record;
        try {
            record = read<R>(path);
        } catch (const eng::RecordError& e) {
            auto aside = eng::atomic_file::setAside(path, eng::atomic_file::SetAside::Move);
            eng::Log::error("saved file \"{}\" ({}) cannot be read: {}; {} and treated as missing", filePath,
                            path, e.reason(),
                            aside ? "moved aside as " + *aside : std::string("left in place"));
            return;
        }
        if (record && x) x(*record);
    }

    // Deletes "Bottle" and then "Collectible" (and their pending writes); "Id" stays.
    void DeleteFile();

private:
    template <class R>
    static std::optional<R> read(const std::string& path) {
        if (auto* queue = eng::RecordWriteQueue::current())
            if (const eng::DecodedRecord* pending = queue->pending(path))
                return eng::fromDecoded<R>(*pending, path);
        return eng::record_file::read<R>(path);
    }
};

}  // namespace game
