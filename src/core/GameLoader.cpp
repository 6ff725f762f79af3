#include "core/GameLoader.h"

namespace game {

void GameLoader::DeleteFile() {
    for (const char* name : {kBottleFile, kCollectibleFile}) {
        std::error_code ec;
        std::filesystem::remove(PathOf(name), ec);
        if (ec) eng::Log::warn("could not delete saved file \"{}\": {}", name, ec.message());
    }
}

}  // namespace game
