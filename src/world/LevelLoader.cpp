#include "world/LevelLoader.h"

#include "core/SaveData.h"
#include "platform/scene/SceneManager.h"

namespace game {

void LevelLoader::start() {
    if (manualLoad)
        LoadSpecificLevel(1, "LevelSelector");
    else
        LoadMainLevel();
}

void LevelLoader::LoadSpecificLevel(int index, const std::string& sceneName) {
    SaveData::Instance->SetManualLevel(index);
    eng::SceneManager::loadScene(sceneName);
}

void LevelLoader::LoadMainLevel() {
    eng::SceneManager::loadScene("All Levels");
}

}  // namespace game
