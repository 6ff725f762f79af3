/*
 * Builds the level buttons once at start, in one of two modes taken from the registered loader
 * settings. With all levels in one scene, a click wipes the preferences, stores the level and
 * loads the game scene. Otherwise a click loads nothing and only records a build index. Both modes
 * build through MakeButton, whose running count places each button below the last.
 */
#include "world/LevelSelectorUI.h"

#include <algorithm>

#include "platform/scene/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "world/LevelLoader.h"

namespace game {

void LevelSelectorUI::GenerateLevelSelector() {
    const LevelLoader::Settings& loader = LevelLoader::Registered();
    if (loader.loadInOneScene) {
        if (loader.levelsCount > 0) {
            const int count = std::min(loader.levelsCount, kMaxButtons);
            if (count < loader.levelsCount)
                eng::Log::warn(
                    "LevelSelectorUI: {} levels is more than a selector shows; making the first {}",
                    loader.levelsCount, kMaxButtons);
            for (int n = 1; n <= count; ++n)
                AssignButtonToScene("Level " + std::to_string(n));
        } else {
            PrintLog("Levels Count must be more than zero!", LogType::Exception);
        }
        return;
    }
    const int scenes = eng::SceneManager::sceneCountInBuildSettings();
    if (scenes >= ignoreScenes + 1) {
        // Labels count from 1 while k is a build index: with ignoreScenes 2 and 5 scenes, k runs
        // from 2 to 4 and the labels from Level 1 to Level 3.
        for (int k = ignoreScenes; k < scenes; ++k)
            AssignButtonToLevelGenerator("Level " + std::to_string(k - ignoreScenes + 1), k);
    } else {
        PrintLog("No Scene was found to add!", LogType::Exception);
    }
}

GameObject* LevelSelectorUI::MakeButton(const std::string& btnText) {
    if (!button) return nullptr;
    GameObject* go = eng::instantiate(*button);
    if (auto* label = go->getComponentInChildren<eng::Text>(true)) label->setText(btnText);
    go->setName(btnText);
    go->transform().setParent(c_levels.get(), false);
    go->transform().setLocalPosition(Vec3(0.0f));
    go->transform().setLocalScale(Vec3(1.0f));
    // Lay the buttons out one under another (the container has no layout group).
    eng::RectTransform::of(*go).setAnchoredPosition(Vec2(0.0f, -spacing * static_cast<float>(made_++)));
    return go;
}

void LevelSelectorUI::AssignButtonToScene(const std::string& btnText) {
    GameObject* go = MakeButton(btnText);
    if (!go) return;
    i += 1;
    // The handler captures this copy; reading i at click time would give every button the final
    // count.
    const int n = i;
    if (auto* b = go->getComponent<eng::Button>())
        b->onClick().join(this, "LoadLevel", [this, n] {
            // The wipe comes first because LoadLevel saves the chosen level, which a later wipe
            // would erase.
            eng::Prefs::deleteAll();
            LoadLevel(n);
        });
}

void LevelSelectorUI::AssignButtonToLevelGenerator(const std::string& btnText, int sceneIndex) {
    GameObject* go = MakeButton(btnText);
    if (!go) return;
    if (auto* b = go->getComponent<eng::Button>())
        b->onClick().join(this, "Record", [sceneIndex] {
            LevelLoader::Registered().allInSceneLevelIdToLoad = sceneIndex;
            // A loader still alive holds its own field, so both are set to keep them equal.
            if (auto* live = LevelLoader::Instance.get()) live->allInSceneLevelIdToLoad = sceneIndex;
        });
}

void LevelSelectorUI::LoadLevel(int level) {
    Stage = level;
    LevelLoader::LoadSpecificLevel(level, "All Levels");
}

}  // namespace game
