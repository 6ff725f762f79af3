/*
 * Copies the loader's settings in awake, then start picks the scene: manual loading stores level 1
 * and opens the selector, while otherwise the saved level stays as it is.
 */
#include "world/LevelLoader.h"

#include "core/Links.h"
#include "core/SaveData.h"
#include "platform/scene/SceneManager.h"

namespace game {

LevelLoader::Settings& LevelLoader::Registered() {
    static Settings s;
    return s;
}

void LevelLoader::awake() {
    // Values go into Settings by position, so this list must keep that struct's field order.
    if (registerAsService(this))
        Registered() = {manualLoad, loadInOneScene, levelsCount, allInSceneLevelIdToLoad};
}

void LevelLoader::start() {
    // A level chosen by hand is saved as the level to play.
    if (!Links::check(*this, {{"SaveData", bool(SaveData::Instance)}})) return;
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
