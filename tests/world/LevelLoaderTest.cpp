// The start scene goes to the game, or to the level selector.
#include <gtest/gtest.h>

#include "content/Menus.h"
#include "platform/storage/Prefs.h"
#include "support/GameScene.h"

namespace {

TEST(LevelLoader, GoesStraightToTheGameKeepingTheSavedLevel) {
    test::GameScene t;
    // Saved before the start, so the start scene already finds level 4 and has the chance to
    // overwrite it. It must still be 4 once the game scene is active.
    eng::Prefs::setInt("Level", 4);
    t.start(test::GameScene::kInitialize);
    t.step(2);
    EXPECT_EQ(t.engine().scenes().activeName(), "All Levels");
    EXPECT_EQ(eng::Prefs::getInt("Level"), 4);
}

TEST(LevelLoader, ManualLoadStartsTheSelectorAtLevelOne) {
    test::GameScene t;
    // This option is the only difference from the test above; it leads to the selector and sets
    // the saved level back from 4 to 1.
    t.options.levelSelect = true;
    eng::Prefs::setInt("Level", 4);
    t.start(test::GameScene::kInitialize);
    t.step(2);
    EXPECT_EQ(t.engine().scenes().activeName(), "LevelSelector");
    EXPECT_EQ(eng::Prefs::getInt("Level"), 1);
}

}  // namespace

#include "core/SaveData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "world/LevelLoader.h"
#include "world/LevelSelectorUI.h"

namespace {

// Collects every button in the loaded scenes, not just those in the level list, so a stray button
// would also upset the counts below. The tests index the result by level and so rely on the search
// returning the buttons in that order.
std::vector<eng::GameObject*> levelButtons() {
    std::vector<eng::GameObject*> out;
    for (auto* b : eng::findObjectsOfType<eng::Button>())
        out.push_back(&b->gameObject());
    return out;
}

TEST(LevelSelector, OneButtonPerLevelAndChoosingOneStartsItClean) {
    test::GameScene t;
    t.options.levelSelect = true;
    t.start(test::GameScene::kInitialize);
    // Has to sit between start and step: the start registers the loader, and the selector builds
    // its buttons from these settings during the steps that follow.
    game::LevelLoader::Registered().levelsCount = 3;  // the selector reads the loader's settings
    t.step(3);
    ASSERT_EQ(t.engine().scenes().activeName(), "LevelSelector");
    auto buttons = levelButtons();
    ASSERT_EQ(buttons.size(), 3u);
    for (int n = 0; n < 3; ++n) {
        const std::string name = "Level " + std::to_string(n + 1);
        EXPECT_EQ(buttons[static_cast<std::size_t>(n)]->name(), name);
        EXPECT_EQ(buttons[static_cast<std::size_t>(n)]->getComponentInChildren<eng::Text>()->text(), name);
    }
    // Stands for progress from an earlier game; choosing a level must remove it.
    eng::Prefs::setInt("Coin", 99);
    // The click does its work at once: the saved values and Stage are checked before the engine
    // steps. Only the change of scene waits for the next step.
    buttons[1]->getComponent<eng::Button>()->click();
    EXPECT_FALSE(eng::Prefs::hasKey("Coin"));
    EXPECT_EQ(eng::Prefs::getInt("Level"), 2);
    EXPECT_EQ(game::LevelSelectorUI::Stage, 2);
    t.step();
    EXPECT_EQ(t.engine().scenes().activeName(), "All Levels");
}

TEST(LevelSelector, NoLevelsOrNoScenesMakeNoButtonAndSayWhy) {
    struct Case {
        bool oneScene;
        int levels;
        int ignore;
        std::size_t buttons;
        const char* says;
    } cases[] = {
        {true, 0, 2, 0, "Levels Count must be more than zero!"},
        {false, 5, 2, 1, nullptr},  // three scenes in the build, two ignored: one button
        {false, 5, 3, 0, "No Scene was found to add!"},
        {true, 1000, 2, game::LevelSelectorUI::kMaxButtons, "1000 levels is more than a selector shows"},
    };
    // With oneScene the number of buttons follows levelsCount, cut off at kMaxButtons. Otherwise
    // it is the scenes in the build minus the ignored ones and levelsCount plays no part: 3 - 2 =
    // 1 button although 5 levels are set.
    for (auto& c : cases) {
        test::GameScene t;
        t.start(test::GameScene::kAllLevels);
        auto& settings = game::LevelLoader::Registered();
        // Cleared after the start and before this case's values go in, so nothing set by the start
        // or by the previous case remains.
        settings = {};
        settings.loadInOneScene = c.oneScene;
        settings.levelsCount = c.levels;
        eng::LogCapture logs;
        auto* canvas = eng::GameObject::create("c");
        auto* ui = canvas->addComponent<game::LevelSelectorUI>();
        ui->debugger = true;
        ui->ignoreScenes = c.ignore;
        ui->button = &content::levelButtonPrefab();
        ui->c_levels = &eng::GameObject::create("list", &canvas->transform())->transform();
        // The selector fills its list during this step, so the button prefab, the list and the
        // settings must all be set by now.
        t.step();
        EXPECT_EQ(ui->c_levels->childCount(), static_cast<int>(c.buttons)) << c.levels << " " << c.ignore;
        if (c.says) {
            EXPECT_EQ(logs.count(c.says), 1);
        }
    }
    // The settings are static and would otherwise carry the last case's 1000 levels into later
    // tests.
    game::LevelLoader::Registered() = {};
}

// The tuning's level count reaches both the saved-level wrap and the selector's buttons.
TEST(LevelSelector, TheTunedLevelCountSetsTheButtonsAndTheWrap) {
    test::GameScene t;
    content::Tuning tuning;
    tuning.levels.count = 3;
    // Set before the start, because the loader and the save data take their level count from the
    // tuning while starting; both are checked before the first step.
    content::Tuning::set(tuning);
    t.options.levelSelect = true;
    t.start(test::GameScene::kInitialize);
    EXPECT_EQ(game::LevelLoader::Registered().levelsCount, 3);
    ASSERT_TRUE(game::SaveData::Instance);
    EXPECT_EQ(game::SaveData::Instance->_levelsCount, 3);
    t.step(3);
    ASSERT_EQ(t.engine().scenes().activeName(), "LevelSelector");
    // Nothing here writes levelsCount by hand, so three buttons can only come from the tuning.
    EXPECT_EQ(levelButtons().size(), 3u);

    eng::Prefs::setInt("Level", 3);
    game::SaveData::Instance->SaveLevelFinished();  // the last level wraps to the first
    EXPECT_EQ(eng::Prefs::getInt("Level"), 1);
    // The other side of the wrap: level 2 of 3 moves on to 3, so only the last level goes back to
    // 1.
    eng::Prefs::setInt("Level", 2);
    game::SaveData::Instance->SaveLevelFinished();
    EXPECT_EQ(eng::Prefs::getInt("Level"), 3);
    game::LevelLoader::Registered() = {};
}

}  // namespace
