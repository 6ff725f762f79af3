#pragma once
// GameLoader: reads the saved record files (from the save store, which holds what was saved
// this run and what the last snapshot on disk held). A missing file is the normal first run; a
// file that cannot be read is logged in one line, kept as "<name>.corrupt" (".corrupt.1", ...
// when earlier copies are there) and treated as missing, so one damaged save never stops the
// game from loading the rest.
#include <functional>
#include <string>

#include "core/GameObjects.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/storage/AppFolder.h"
#include "platform/storage/RecordFile.h"
#include "platform/storage/SaveStore.h"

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

    // Calls x with the record when the file exists and holds an R; otherwise does nothing.
    template <class R>
    void LoadFromFile(const R& structt, const std::string& filePath, const std::function<void(const R&)>& x) {
        (void)structt;  // names the record type only
        const std::vector<std::uint8_t>* bytes = eng::SavedFiles::read(filePath);
        if (!bytes) return;
        const std::string path = PathOf(filePath);
        std::optional<R> record;
        try {
            record = eng::fromDecoded<R>(eng::record_codec::decode(*bytes, path), path);
        } catch (const eng::RecordError& e) {
            auto aside = eng::SavedFiles::setAside(filePath);
            eng::Log::error("saved file \"{}\" ({}) cannot be read: {}; {} and treated as missing", filePath,
                            path, e.reason(), aside ? "kept as " + *aside : std::string("not kept"));
            return;
        }
        if (x) x(*record);
    }

    // Deletes "Bottle" and then "Collectible"; "Id" stays.
    void DeleteFile();
};

}  // namespace game
