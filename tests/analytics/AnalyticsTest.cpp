// The four analytics components over the offline log: level starts and completions, the
// app-events tracker on pause and resume, the collection switch, and who survives a reload.
#include <gtest/gtest.h>

#include "analytics/FacebookTracker.h"
#include "analytics/FirebaseInitializer.h"
#include "analytics/GADataEventManager.h"
#include "analytics/GAInitializer.h"
#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/analytics/EventLog.h"
#include "platform/analytics/FirebaseSdk.h"
#include "platform/storage/Prefs.h"
#include "player/TriggerPlayer.h"
#include "presentation/UiManager.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "world/LevelProgress.h"

namespace {
using eng::EventLog;
using eng::GameObject;

// This run's events of one SDK and kind.
std::vector<nlohmann::json> events(const std::string& sdk, const std::string& event) {
    std::vector<nlohmann::json> out;
    for (auto& e : EventLog::thisRun())
        if (e.value("sdk", "") == sdk && e.value("event", "") == event) out.push_back(e);
    return out;
}

TEST(Analytics, StartingARoundAtLevel3SendsOneStartEvent) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    eng::Prefs::setInt("Level", 3);
    t.step();
    game::GameFlowService::Instance->gameEvents->StartRound();
    auto progression = events("GameAnalytics", "progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], "Start");
    EXPECT_EQ(progression[0]["progression01"], "Started Level: 3");
    EXPECT_FALSE(progression[0].contains("progression02"));
}

// Without the manager nothing is reported, and the round still starts and ends for its listeners.
TEST(Analytics, ARoundWithoutTheManagerStillStartsAndEnds) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    eng::destroy(&game::GADataEventManager::instance->gameObject());
    t.step();
    ASSERT_EQ(game::GADataEventManager::instance.get(), nullptr);
    game::GameEvents& round = game::GameFlowService::Instance->gameEvents.require();
    int started = 0, won = 0;
    round.OnGameStarted.join(&round, "test", [&] { ++started; });
    round.OnPlayerWon.join(&round, "test", [&] { ++won; });
    eng::LogCapture logs;
    round.StartRound();
    round.EndRound(true);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(logs.count("exception"), 0);
    EXPECT_TRUE(events("GameAnalytics", "progression").empty());
}

TEST(Analytics, ACompletedLevelCarriesItsOutcome) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto* ga = game::GADataEventManager::instance.get();
    ASSERT_NE(ga, nullptr);
    ga->GACompleteEvent("2", false);
    ga->GACompleteEvent("4", true);
    auto progression = events("GameAnalytics", "progression");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]["status"], "Complete");
    EXPECT_EQ(progression[0]["progression01"], "Completed Level: 2");
    EXPECT_EQ(progression[0]["progression02"], "Lost");
    EXPECT_EQ(progression[1]["progression02"], "Won");
}

// Every level's start and completion, once each with its number: the start panel starts the
// first, the one-time finish completes it (reaching its target again sends nothing), and the
// next area's reset area starts the next (a second reset area sends nothing).
TEST(Analytics, EachLevelIsReportedStartedAndCompletedOnce) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& flow = game::GameFlowService::Instance.require();
    game::UIService::Instance->uiManager->OnStartBtnClicked();
    auto sellTheTarget = [&] {
        const int target = flow.LvlPRogress->_CoinsSholdBeCollected;
        flow.Store->SaveMoney(target);
        flow.LvlPRogress->AddCollectedNum(target);
        game::StackController::OnReachedShop.raise(target);
    };
    for (int level = 1; level <= 2; ++level) {
        sellTheTarget();
        sellTheTarget();  // the old target again, before the next area
        t.run(3.2);
        game::TriggerPlayer::OnResetTrigger.raise(nullptr);
        game::TriggerPlayer::OnResetTrigger.raise(nullptr);
    }
    std::vector<std::string> seen;
    for (auto& e : events("GameAnalytics", "progression"))
        seen.push_back(e["status"].get<std::string>() + " " + e["progression01"].get<std::string>() + " " +
                       e.value("progression02", ""));
    const std::vector<std::string> want = {"Start Started Level: 1 ", "Complete Completed Level: 1 Won",
                                           "Start Started Level: 2 ", "Complete Completed Level: 2 Won",
                                           "Start Started Level: 3 "};
    EXPECT_EQ(seen, want);
}

TEST(Analytics, StartUpInitialisesEachSdkAndEnablesCollectionAFrameAfterTheCheck) {
    test::GameScene t;
    t.start(test::GameScene::kInitialize);
    EXPECT_EQ(events("GameAnalytics", "initialize").size(), 1u);
    EXPECT_EQ(events("Facebook", "initialize").size(), 1u);
    t.step();  // the initialiser starts: the check begins
    EXPECT_EQ(events("Firebase", "checkAndFixDependencies").size(), 1u);
    EXPECT_FALSE(eng::FirebaseSdk::analyticsCollectionEnabled());
    t.step();
    EXPECT_TRUE(eng::FirebaseSdk::analyticsCollectionEnabled());
    EXPECT_EQ(events("Firebase", "setAnalyticsCollectionEnabled").size(), 1u);
}

TEST(Analytics, AResumeBeforeTheSdkIsReadyReportsOnceWhenItIsAndAPauseReportsNothing) {
    test::GameScene t(false);
    t.start();  // no scenes: the tracker is made by hand
    auto* tracker = GameObject::create("FacebookTracker")->addComponent<game::FacebookTracker>();
    EXPECT_TRUE(tracker->initCalled);
    tracker->onApplicationPause(false);  // the SDK finishes initialising next frame
    EXPECT_TRUE(events("Facebook", "activateApp").empty());
    t.step(3);
    EXPECT_EQ(events("Facebook", "activateApp").size(), 1u);

    t.backend().queueInput(eng::InputEvent::pause(true));
    t.step();
    EXPECT_EQ(events("Facebook", "activateApp").size(), 1u);
    t.backend().queueInput(eng::InputEvent::pause(false));
    t.step();
    EXPECT_EQ(events("Facebook", "activateApp").size(), 2u);  // ready now: reported at once
    EXPECT_EQ(events("Facebook", "initialize").size(), 1u);
}

TEST(Analytics, ReloadsKeepTheFirstManagerAndTrackerAndTheNewestInitialisers) {
    test::GameScene t;
    t.start(test::GameScene::kInitialize);
    t.step(3);  // on to "All Levels"
    auto* manager = game::GADataEventManager::instance.get();
    auto* tracker = game::FacebookTracker::instance.get();
    std::size_t objects = 0;
    for (int reload = 0; reload < 5; ++reload) {
        auto* ga = game::GAInitializer::instance.get();
        auto* firebase = game::FirebaseInitializer::instance.get();
        eng::SceneManager::loadScene("All Levels");
        t.step(3);
        EXPECT_EQ(game::GADataEventManager::instance.get(), manager);
        EXPECT_EQ(game::FacebookTracker::instance.get(), tracker);
        EXPECT_NE(game::GAInitializer::instance.get(), ga);  // the reloaded scene's copy took over
        EXPECT_NE(game::FirebaseInitializer::instance.get(), firebase);
        EXPECT_EQ(eng::findObjectsOfType<game::GAInitializer>().size(), 1u);
        EXPECT_EQ(eng::findObjectsOfType<game::FirebaseInitializer>().size(), 1u);
        EXPECT_EQ(eng::findObjectsOfType<game::GADataEventManager>().size(), 1u);
        // Nothing piles up from one load to the next.
        if (reload > 0) {
            EXPECT_EQ(t.world().objectCount(), objects) << reload;
        }
        objects = t.world().objectCount();
    }
    manager->GAStartEvent("1");  // the first manager still reports
    EXPECT_EQ(events("GameAnalytics", "progression").size(), 1u);
    EXPECT_EQ(events("GameAnalytics", "initialize").size(), 1u);  // the SDK starts once per run
}

}  // namespace
