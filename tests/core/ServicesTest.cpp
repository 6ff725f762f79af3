// Service singletons, round events, logging, settings.
#include <gtest/gtest.h>

#include <fstream>

#include "analytics/GADataEventManager.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameSettings.h"
#include "core/LoggingComponent.h"
#include "core/SaveData.h"
#include "platform/storage/Prefs.h"
#include "support/GameScene.h"

using namespace game;
using eng::Prefs;

namespace {

// Picks the lines of analytics.jsonl that contain "progression", in file order, so a test can
// match them by position with the rounds it played. A file that cannot be opened gives an empty
// vector, so callers assert the size before they index.
std::vector<std::string> analyticsLines(const std::filesystem::path& folder) {
    std::vector<std::string> out;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);)
        if (line.find("progression") != std::string::npos) out.push_back(line);
    return out;
}

// Two copies of the service can meet in two ways: a duplicate added to a running scene gives way
// and takes its own object with it, while a scene load replaces the registered copy altogether.
TEST(Services, SecondInstanceDestroysItsOwnObjectAndAReloadRegistersAgain) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    GameFlowService* first = GameFlowService::Instance.get();
    ASSERT_NE(first, nullptr);
    // The id is copied now because the object behind first is gone after the reload; an address
    // could also be reused by the new copy, so only the id tells them apart.
    const auto firstId = first->instanceId();
    GameObject* dup = GameObject::create("dup");
    dup->addComponent<GameFlowService>();
    // One frame must pass before the lookup below, since the duplicate's object has to be gone and
    // not merely marked.
    t.step();
    EXPECT_EQ(GameFlowService::Instance.get(), first);
    EXPECT_EQ(eng::World::current().findObject("dup"), nullptr);

    eng::SceneManager::loadScene("All Levels");
    t.step();
    // The old instance went with the old scene; the new scene's copy registered.
    ASSERT_TRUE(GameFlowService::Instance);
    EXPECT_NE(GameFlowService::Instance->instanceId(), firstId);
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
    EXPECT_EQ(eng::Time::vSyncCount(), 0);
}

// Unlike GameFlowService, SaveData keeps the same instance across a load: the pointer taken in the
// first scene must still be the registered one in "All Levels".
TEST(Services, SaveDataSurvivesLoadsAndTheNewSceneCopyGivesWay) {
    test::GameScene t;
    t.start(test::GameScene::kInitialize);
    SaveData* kept = SaveData::Instance.get();
    t.step(2);  // the loader moves on to "All Levels"
    EXPECT_EQ(t.engine().scenes().activeName(), "All Levels");
    EXPECT_EQ(SaveData::Instance.get(), kept);
    // Comparing the pointer alone would miss a second copy left alive beside the registered one,
    // so the live components are counted too.
    EXPECT_EQ(eng::findObjectsOfType<SaveData>().size(), 1u);
}

// A round can end only once. The win moves the stored level from 1 to 2, yet the completion line
// still names level 1, the level that was played.
TEST(GameEvents, RoundStartsReportTheLevelAndEndsAtMostOnce) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& events = GameFlowService::Instance->gameEvents.require();
    int started = 0, won = 0, lost = 0;
    events.OnGameStarted.join(nullptr, "t", [&] { ++started; });
    events.OnPlayerWon.join(nullptr, "t", [&] { ++won; });
    events.OnPlayerLost.join(nullptr, "t", [&] { ++lost; });

    events.StartRound();  // fresh install: level 1 is created and reported
    EXPECT_EQ(Prefs::getInt("Level"), 1);
    EXPECT_EQ(started, 1);
    events.EndRound(true);
    // Neither the repeated win nor the late loss may count. Otherwise won or lost would go up,
    // Level would move on to 3, or a third progression line would appear.
    events.EndRound(true);
    events.EndRound(false);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Prefs::getInt("Level"), 2);
    auto lines = analyticsLines(t.appFolder());
    // An assertion that stops the test, because the next lines index into the vector.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"Started Level: 1\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"Completed Level: 1\""), std::string::npos);
    EXPECT_NE(lines[1].find("\"Won\""), std::string::npos);
}

// No StartRound comes first, so the end of the round gives the only progression line. A loss
// raises OnPlayerLost and leaves Level at 3, so the same level is played again.
TEST(GameEvents, LostRoundKeepsTheLevel) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    // Written after the scene has started, so the reported "Completed Level: 3" shows that the
    // level is read when the round ends and not kept from the scene load.
    Prefs::setInt("Level", 3);
    int lost = 0;
    auto& events = GameFlowService::Instance->gameEvents.require();
    events.OnPlayerLost.join(nullptr, "t", [&] { ++lost; });
    events.EndRound(false);
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Prefs::getInt("Level"), 3);
    auto lines = analyticsLines(t.appFolder());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"Completed Level: 3\""), std::string::npos);
    EXPECT_NE(lines[0].find("\"Lost\""), std::string::npos);
}

// The same three calls run twice on one component, first with debugger left at its default and
// then with it on, so the flag alone accounts for the difference in output.
TEST(Logging, ColourLogLineAndSilenceWhenOff) {
    struct L : LoggingComponent {
        void run() {
            ShowColorLog("A", 5, "red");
            ShowLog("B", 2.5);
            PrintLog("warn me", LogType::Warning);
        }
    };
    test::TestEngine t(false);
    t.start();
    auto* l = GameObject::create("l")->addComponent<L>();
    // Created before the first run, so that a line let through while debugger is off would be
    // caught.
    eng::LogCapture logs;
    l->run();
    EXPECT_TRUE(logs.lines().empty());
    l->debugger = true;
    l->run();
    ASSERT_EQ(logs.lines().size(), 3u);
    // The colour tag closes after the name and its separator, so the value keeps the default
    // colour. Numbers are printed in short form: 5 and 2.5, without trailing zeros.
    EXPECT_EQ(logs.lines()[0].text, "<color=red>A : </color> 5");
    EXPECT_EQ(logs.lines()[1].text, "B : 2.5");
    EXPECT_EQ(logs.lines()[2].level, eng::LogLevel::Warning);
}

TEST(SaveData, ValuesFlagsAndTheLevelWrap) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    auto& sd = SaveData::Instance.require();
    EXPECT_EQ(sd.GetCoin(), 0);
    Prefs::deleteKey("Level");  // the scene reads the level as it loads; start from a missing key
    EXPECT_EQ(sd.GetLevel(), 1);
    // Reading a missing level does more than return 1: it also stores it, so later direct reads of
    // the pref agree.
    EXPECT_EQ(Prefs::getInt("Level"), 1);

    // With five levels, finishing 1 gives 2 and 4 gives 5. The last one, 5, goes round to 1, and
    // so does 9, which lies outside the range.
    struct Case {
        int level, expected;
    } cases[] = {{1, 2}, {4, 5}, {5, 1}, {9, 1}};
    for (auto c : cases) {
        sd.SetManualLevel(c.level);
        sd.SaveLevelFinished();
        EXPECT_EQ(sd.GetLevel(), c.expected) << "from " << c.level;
    }
    sd.SaveUpgradeNum("Upgrade1");
    sd.SaveUpgradeNum("Upgrade1");
    // Each save adds one to the stored count, and a missing key counts as 0, so two saves give 2.
    EXPECT_EQ(sd.GetUpgradeNum("Upgrade1"), 2);
    sd.SaveSkin(0);
    EXPECT_EQ(Prefs::getInt("Skin0"), 1);
    EXPECT_EQ(sd.GetSkin(1), 0);
    sd.SaveSettingState(PrefKeys::Setting::Sound, 1);
    EXPECT_EQ(sd.GetSettingState(PrefKeys::Setting::Sound), 1);
    // If two settings shared a key, saving one would overwrite the other.
    EXPECT_NE(PrefKeys::GetSettingPrefKey(PrefKeys::Setting::Sound),
              PrefKeys::GetSettingPrefKey(PrefKeys::Setting::Vibration));
    // A setting with no pref key throws instead of returning a made-up key that would then be
    // written to the store.
    EXPECT_THROW(PrefKeys::GetSettingPrefKey(PrefKeys::Setting::Joystick), std::out_of_range);
    sd.Delete();
    // Delete empties the whole store, not just the keys written in this test.
    EXPECT_TRUE(t.engine().prefs().values().empty());
}

// The game scene fills every registry slot it has a component for; the one it has not (the
// tutorial) is named once when the scene starts, and a copy that gives way says nothing.
TEST(Services, TheGameSceneFillsEverySlotOfTheRegistry) {
    test::GameScene t;
    eng::LogCapture logs;
    t.start(test::GameScene::kAllLevels);
    GameObject::create("dup")->addComponent<GameFlowService>();
    t.step(3);
    GameFlowService* flow = GameFlowService::Instance.get();
    ASSERT_NE(flow, nullptr);
    EXPECT_TRUE(flow->Store);
    EXPECT_TRUE(flow->InputController);
    EXPECT_TRUE(flow->tutiralStateMachine);
    EXPECT_TRUE(flow->LvlPRogress && flow->ColorPallets && flow->StackController && flow->ArmyLoader &&
                flow->gameEvents && flow->Booster && flow->PlayerStateMachine && flow->HammerController &&
                flow->SaveGame && flow->CameraController);
    EXPECT_EQ(logs.count("GameFlowService: no "), 0);  // the copy that gave way says nothing either
}

// The service stands alone here with no scene around it, so none of its slots can be filled and
// each must be reported.
TEST(Services, AnEmptyRegistryNamesEachSlotOnce) {
    test::TestEngine t{false};
    t.start();
    eng::LogCapture logs;
    GameObject::create("flow")->addComponent<GameFlowService>();
    // Several frames, so that a report repeated on every frame would push the counts above one.
    t.step(3);
    EXPECT_EQ(logs.count("GameFlowService: no "), 14);
    // Fourteen lines in total and one for each of these fourteen names means no slot is reported
    // twice and no other is reported. The space after the name keeps a slot from matching a longer
    // name that starts the same way.
    for (const char* slot : {"tutiralStateMachine", "LvlPRogress", "ColorPallets", "StackController",
                             "ArmyLoader", "InputController", "gameEvents", "Booster", "PlayerStateMachine",
                             "HammerController", "SaveGame", "Store", "CameraController", "Skins"})
        EXPECT_EQ(logs.count(std::string("GameFlowService: no ") + slot + " "), 1) << slot;
}

}  // namespace
