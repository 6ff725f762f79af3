/*
 * Removes the two saved level maps from the save store.
 */
#include "core/GameLoader.h"

namespace game {

void GameLoader::DeleteFile() {
    for (const char* name : {kBottleFile, kCollectibleFile})
        eng::SavedFiles::remove(name);
}

}  // namespace game
