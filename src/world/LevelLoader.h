#pragma once
// LevelLoader: at start, goes straight to the game scene or to the level selector.
//
// The loader lives in the start scene and goes with it, but the selector (a later scene) still
// reads the registered loader's settings and loads levels through it: what it needs survives in
// Registered(), a copy taken when the loader registers.
#include <string>

#include "core/GameObjects.h"

namespace game {

class LevelLoader : public Component, public eng::ServiceSingleton<LevelLoader> {
public:
    struct Settings {
        bool manualLoad = false;
        bool loadInOneScene = true;
        int levelsCount = 5;
        int allInSceneLevelIdToLoad = 0;
    };

    bool manualLoad = false;
    bool loadInOneScene = true;
    int levelsCount = 5;
    int allInSceneLevelIdToLoad = 0;

    void awake() override;
    void start() override;

    // "Level" := index, then load the scene.
    static void LoadSpecificLevel(int index, const std::string& sceneName);
    // The settings of the loader that registered last (defaults before any has).
    static Settings& Registered();

private:
    void LoadMainLevel();
};

}  // namespace game
