#pragma once
// LevelLoader: at start, goes straight to the game scene or to the level selector.
#include <string>

#include "core/GameObjects.h"

namespace game {

class LevelLoader : public Component, public eng::ServiceSingleton<LevelLoader> {
public:
    bool manualLoad = false;
    bool loadInOneScene = true;
    int levelsCount = 5;
    int allInSceneLevelIdToLoad = 0;

    void awake() override { registerAsService(this); }
    void start() override;

    void LoadSpecificLevel(int index, const std::string& sceneName);

private:
    void LoadMainLevel();
};

}  // namespace game
