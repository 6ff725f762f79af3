#include "world/LevelLoader.h"

#include "core/SaveData.h"
#include "platform/scene/SceneManager.h"

namespace game {

LevelLoader::Settings& LevelLoader::Registered() {
    static Settings s;
    return s;
}

void LevelLoader::awake() {
    if (registerAsService(this))
        Registered() = {manualLoad, loadInOneScene, levelsCount, allInSceneLevelIdToLoad};
}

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
