#pragma once
// The game's own scenes on a headless test engine.
#include "content/Scenes.h"
#include "content/Tuning.h"
#include "platform/base/StaticReset.h"
#include "support/TestEngine.h"

namespace test {

// A test engine with the game's build list; starts on "All Levels" unless told otherwise.
class GameScene : public TestEngine {
public:
    explicit GameScene(bool persistent = true) : TestEngine(persistent) { registerGame(); }
    explicit GameScene(const std::filesystem::path& folder) : TestEngine(folder) { registerGame(); }
    ~GameScene() { content::Tuning::set(content::Tuning{}); }

    static constexpr int kInitialize = 0;
    static constexpr int kLevelSelector = 1;
    static constexpr int kAllLevels = 2;

    content::GameOptions options;

private:
    void registerGame() {
        // Every case starts as the program does: default tuning, static values reset.
        eng::StaticReset::resetAll();
        addScene("InitializeScene", [this] { content::buildInitializeScene(options); });
        addScene("LevelSelector", [this] { content::buildLevelSelector(options); });
        addScene("All Levels", [this] { content::buildAllLevels(options); });
    }
};

}  // namespace test
