#include "core/GameLoader.h"

namespace game {

void GameLoader::DeleteFile() {
    for (const char* name : {kBottleFile, kCollectibleFile}) {
        if (auto* queue = eng::RecordWriteQueue::current()) queue->cancel(PathOf(name));
        std::error_code ec;
        std::filesystem::remove(PathOf(name), ec);
        if (ec) eng::Log::warn("could not delete saved file \"{}\": {}", name, ec.message());
    }
}

}  // namespace game
