#include "content/StateDump.h"

#include "content/Scenes.h"
#include "core/GameLoader.h"
#include "platform/app/Engine.h"
#include "platform/storage/RecordFile.h"
#include "platform/time/Time.h"

namespace content {

nlohmann::json dumpState(eng::Engine& engine) {
    nlohmann::json prefs = nlohmann::json::object();
    for (auto& [k, v] : engine.prefs().values())
        prefs[k] = v;

    nlohmann::json records = nlohmann::json::object();
    for (auto& name : savedFileNames()) {
        try {
            auto rec = eng::record_file::readDecoded(game::GameLoader::PathOf(name));
            records[name] = rec ? eng::record_codec::toJson(*rec) : nlohmann::json(nullptr);
        } catch (const eng::RecordError& e) {
            records[name] = {{"error", e.reason()}};
        }
    }

    return nlohmann::json{
        {"prefs", prefs},
        {"records", records},
        {"frameCount", eng::Time::frameCount()},
        {"gameTime", eng::Time::timeAsDouble()},
        {"objectsAlive", engine.world().objectCount()},
        {"scene", engine.scenes().activeName()},
    };
}

}  // namespace content
