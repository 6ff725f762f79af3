// Level progress in the game scene: the bar and its label, the finishing test, the reset for
// the next area, bad target tables, and the restart operations.
#include <gtest/gtest.h>

#include <climits>

#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "carry/Stacker.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerStateMachine.h"
#include "player/TriggerPlayer.h"
#include "presentation/UiManager.h"
#include "store/CoinMath.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "world/LevelProgress.h"
#include "world/TriggerDoor.h"

using namespace game;
using eng::Prefs;

namespace {

struct Progress {
    test::GameScene t;
    std::vector<int> finished;  // OnFinishedLvl's arguments
    int doorOpenings = 0;

    explicit Progress(std::vector<int> targets = {20, 50, 80, 120, 200}, std::function<void()> before = {}) {
        content::Tuning tuning;
        tuning.levels.coinTarget = std::move(targets);
        content::Tuning::set(tuning);
        if (before) before();
        t.start(test::GameScene::kAllLevels);
        t.step();
        LevelProgress::OnFinishedLvl.join(nullptr, "test", [this](int l) { finished.push_back(l); });
        LevelProgress::OnFinishLevelForOpeningDoor.join(nullptr, "test", [this] { ++doorOpenings; });
    }
    LevelProgress& progress() { return GameFlowService::Instance->LvlPRogress.require(); }
    UiManager& ui() { return UIService::Instance->uiManager.require(); }
    std::string label() { return progress()._percentText->text(); }
    float bar() { return progress().Image()->fillAmount(); }
    // One bottle worth v arriving at the sell point, as the stack reports it.
    void sell(int v) {
        GameFlowService::Instance->Store->SaveMoney(v);
        progress().AddCollectedNum(v);
        StackController::OnReachedShop.raise(v);
    }
};

TEST(LevelProgress, AFreshLevelShowsItsNumberAnEmptyBarAndZeroPercent) {
    Progress p({20, 50}, [] { Prefs::setInt("Level", 2); });
    EXPECT_EQ(p.progress()._CoinsSholdBeCollected, 50);
    EXPECT_EQ(p.bar(), 0.0f);
    EXPECT_EQ(p.label(), "0%");
    EXPECT_EQ(p.progress()._levelText->text(), "Level 2");
}

TEST(LevelProgress, CoinsEarnedBeforeARestartShowAtOnce) {
    Progress p({20, 50}, [] {
        Prefs::setInt("Reseted", 1);  // this level's reset has run: its coins stay
        Prefs::setInt("CollectedCoin", 5);
    });
    EXPECT_FLOAT_EQ(p.bar(), 0.25f);
    EXPECT_EQ(p.label(), "25%");
    EXPECT_EQ(p.progress().Value, 0.0f) << "the start-up label does not set Value";
}

TEST(LevelProgress, ASaleThatReachesTheTargetFinishesTheLevelOnce) {
    Progress p;
    p.sell(8);
    p.sell(8);
    EXPECT_TRUE(p.finished.empty());
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 16);
    p.sell(4);  // 20 of 20
    EXPECT_EQ(p.finished, std::vector<int>{2});
    EXPECT_EQ(Prefs::getInt("Level"), 2);
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 0);
    EXPECT_EQ(p.doorOpenings, 1);
    EXPECT_EQ(GameFlowService::Instance->PlayerStateMachine->Speed(), 0.0f);
    // A short "Level complete!" beat while the bar fills; the loading panel after it.
    EXPECT_TRUE(p.ui().LevelCompleteShowing());
    EXPECT_FALSE(p.ui().LoadingPanel()->activeSelf());
    EXPECT_FALSE(p.ui().WinPanel()->activeSelf());
    EXPECT_EQ(GameFlowService::Instance->Store->Coin(), 20);
    p.t.run(1.1);
    EXPECT_EQ(p.label(), "100%");
    EXPECT_EQ(p.progress().Value, 1.0f);
    p.t.run(0.5);
    EXPECT_FALSE(p.ui().LevelCompleteShowing());
    EXPECT_TRUE(p.ui().LoadingPanel()->activeSelf());

    // Sold again before the next area: the old target counts once more; the doors open again
    // but the level does not advance a second time.
    p.sell(16);
    p.sell(4);
    EXPECT_EQ(p.finished, std::vector<int>{2});
    EXPECT_EQ(Prefs::getInt("Level"), 2);
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 0);
    EXPECT_EQ(p.doorOpenings, 2);

    // Entering the next area: the new target, an empty bar.
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    EXPECT_EQ(p.progress()._CoinsSholdBeCollected, 50);
    EXPECT_EQ(p.bar(), 0.0f);
    EXPECT_EQ(p.label(), "0%");
    EXPECT_EQ(p.progress()._levelText->text(), "Level 2");
    p.sell(10);
    p.t.run(1.1);
    EXPECT_FLOAT_EQ(p.bar(), 0.2f);
    EXPECT_EQ(p.label(), "20%");
}

TEST(LevelProgress, AnOvershootFinishesTheSameWayAndIsNotCarriedOver) {
    Progress p;
    p.sell(16);
    p.sell(6);  // 22 of 20
    EXPECT_EQ(p.finished, std::vector<int>{2});
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 0);
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    p.t.run(1.1);
    EXPECT_EQ(p.bar(), 0.0f);
    EXPECT_EQ(LevelProgress::CollectedCoins(), 0);
}

// The label counts whole coins of the target, rounded down ("100%" only when they are all in);
// Value, which the tutorial reads, still snaps to 1 from 0.99.
TEST(LevelProgress, TheLabelCountsWholeCoinsWhileValueSnapsFromNinetyNinePercent) {
    struct Case {
        int coins;
        const char* label;
        float value;
    } cases[] = {{197, "98%", 0.985f}, {198, "99%", 1.0f}, {199, "99%", 1.0f}, {100, "50%", 0.5f}};
    for (const auto& c : cases) {
        Progress p({200});
        p.progress().SetfillAmount(c.coins);  // shown, not counted: the level does not finish
        p.t.run(1.1);
        EXPECT_EQ(p.label(), c.label) << c.coins;
        EXPECT_FLOAT_EQ(p.progress().Value, c.value) << c.coins;
    }
}

// The same coins read the same in play as after a restart (a float sum of the sales' fractions
// showed 12 of 24 as 49%, and 16 of 24 as 66% in play but 67% after a restart).
TEST(LevelProgress, PlayAndRestartShowTheSamePercentForTheSameCoins) {
    struct Case {
        std::vector<int> sales;
        const char* label;
    } cases[] = {
        {{1, 8, 1, 1, 1}, "50%"}, {{8, 4, 4}, "66%"}, {{4, 8, 2, 2, 2}, "75%"}, {{2, 4, 8, 8}, "91%"}};
    for (const auto& c : cases) {
        int coins = 0;
        {
            Progress p({24});
            for (int v : c.sales) {
                p.sell(v);
                coins += v;
                p.t.run(0.3);  // the fills overlap, as quick sales do
            }
            p.t.run(1.1);
            EXPECT_EQ(p.label(), c.label) << coins << " of 24 in play";
        }
        Progress again({24}, [&] {
            Prefs::setInt("Reseted", 1);
            Prefs::setInt("CollectedCoin", coins);
        });
        EXPECT_EQ(again.label(), c.label) << coins << " of 24 after a restart";
    }
}

TEST(LevelProgress, TheLastLevelShowsTheWinPanelAndWrapsToLevelOne) {
    Progress p({20, 20, 20, 20, 20}, [] { Prefs::setInt("Level", 5); });
    UIService::Instance->uiManager->collectablesCount = 6;
    p.sell(20);
    EXPECT_EQ(p.finished, std::vector<int>{1});
    EXPECT_EQ(Prefs::getInt("Level"), 1);
    p.t.run(1.6);  // after the "Level complete!" beat, the win panel alone: no loading panel under it
    EXPECT_TRUE(p.ui().WinPanel()->activeInHierarchy());
    EXPECT_FALSE(p.ui().LoadingPanel()->activeSelf());
    p.t.run(3.2);  // the win panel counts its coins up
    EXPECT_EQ(p.ui().txtWinCollectible->text(), "6x");
}

// A table too short for the level, or targets of 0 or less, never read outside the table nor
// finish a level for free; each problem is logged once.
TEST(LevelProgress, BadTargetTablesUseTheLastEntryAndAtLeastOneCoin) {
    struct Case {
        std::vector<int> targets;
        int level;
        int target;
        const char* says;
    } cases[] = {
        {{20, 50}, 4, 50, "level 4 is beyond the coin target table"},
        {{20, 0}, 2, 1, "the coin target of level 2 is 0"},
        {{-5}, 1, 1, "the coin target of level 1 is -5"},
        {{}, 3, 1, "has no coin targets"},
    };
    for (const auto& c : cases) {
        eng::LogCapture logs;
        Progress p(c.targets, [&] { Prefs::setInt("Level", c.level); });
        EXPECT_EQ(p.progress()._CoinsSholdBeCollected, c.target) << c.says;
        StackController::OnReachedShop.raise(0);  // a test with no coins earned
        EXPECT_TRUE(p.finished.empty()) << c.says << ": finished for free";
        TriggerPlayer::OnResetTrigger.raise(nullptr);
        TriggerPlayer::OnResetTrigger.raise(nullptr);
        EXPECT_EQ(logs.count(c.says), 1) << c.says;
        p.sell(c.target);
        EXPECT_EQ(p.finished.size(), 1u) << c.says;
    }
}

TEST(LevelProgress, EarnedCoinsNeverGoNegativeNorWrap) {
    Progress p({INT_MAX}, [] {
        Prefs::setInt("Reseted", 1);
        Prefs::setInt("CollectedCoin", -40);
    });
    EXPECT_EQ(p.bar(), 0.0f);
    EXPECT_EQ(LevelProgress::CollectedCoins(), 0);
    p.progress().AddCollectedNum(-3);
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 0);
    p.progress().AddCollectedNum(INT_MAX - 1);
    p.progress().AddCollectedNum(5);
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), INT_MAX);
}

TEST(LevelProgress, RestartEmptiesTheChannelsAndTheSelectorGoesBackToTheStart) {
    Progress p;
    int reached = 0;
    TriggerPlayer::OnShopAreaTriggered.join(nullptr, "probe", [&] { ++reached; });
    StackController::OnReachedShop.join(nullptr, "probe", [&](int) { ++reached; });
    StoreController::OnBuyItem[1].join(nullptr, "probe", [&] { ++reached; });
    Prefs::setInt("Coin", 77);
    Prefs::setInt("Upgrade1", 2);
    p.progress().GoTonLevelSelector();
    TriggerPlayer::OnShopAreaTriggered.raise();
    StackController::OnReachedShop.raise(4);
    StoreController::OnBuyItem[1].raise();
    LevelProgress::OnFinishedLvl.raise(3);
    EXPECT_EQ(reached, 0);
    EXPECT_TRUE(p.finished.empty());
    eng::LogCapture logs;
    p.t.step(3);  // the start scene goes on to the game again
    EXPECT_EQ(p.t.engine().scenes().activeName(), "All Levels");
    EXPECT_EQ(Prefs::getInt("Coin"), 77) << "coins and upgrades are kept";
    EXPECT_EQ(GameFlowService::Instance->Store->Purchases(1), 2);
    // The reloaded scene's first area hands its anchors over again, and only its doors listen.
    EXPECT_EQ(GameFlowService::Instance->StackController->JuiceMaker()->Stacker()->Place().size(), 3u);
    EXPECT_EQ(logs.count("places"), 0);
    EXPECT_EQ(TriggerDoor::DoorEntered.size(), 1u);
    EXPECT_EQ(TriggerDoor::DoorExited.size(), 1u);
}

// Both ways back to a fresh scene: the first area of the new scene hands the stack its delivery
// points and the juice maker its shelf, as the first area of the program's first scene does
// (they used to be left on the old scene's places, gone with it, so goblins and bottles landed
// where they were and new bottles gathered at the origin).
TEST(LevelProgress, AfterARestartTheFirstAreaHandsOverItsPlaces) {
    for (bool wholeGame : {false, true}) {
        SCOPED_TRACE(wholeGame ? "RESETWHOLEGAME" : "GoTonLevelSelector");
        Progress p;
        if (wholeGame)
            p.progress().RESETWHOLEGAME();
        else
            p.progress().GoTonLevelSelector();
        p.t.step(3);
        ASSERT_EQ(p.t.engine().scenes().activeName(), "All Levels");
        StackController& stack = GameFlowService::Instance->StackController.require();
        ASSERT_EQ(stack.TargetTransform().size(), 2u);
        EXPECT_TRUE(stack.TargetTransform()[0] && stack.TargetTransform()[1]);
        ASSERT_NE(stack.JuiceMaker(), nullptr);
        EXPECT_EQ(stack.JuiceMaker()->_place.size(), 3u);
        for (auto& place : stack.JuiceMaker()->_place)
            EXPECT_TRUE(place);
    }
}

TEST(LevelProgress, ResetWholeGameWipesTheSaveAndStartsAtLevelOne) {
    Progress p({20, 50}, [] {
        Prefs::setInt("Level", 2);
        Prefs::setInt("Coin", 90);
        Prefs::setInt("Upgrade0", 3);
    });
    p.progress().RESETWHOLEGAME();
    p.t.step(2);
    EXPECT_EQ(Prefs::getInt("Level"), 1);
    EXPECT_FALSE(Prefs::hasKey("Coin"));
    EXPECT_FALSE(Prefs::hasKey("Upgrade0"));
    EXPECT_EQ(GameFlowService::Instance->Store->Coin(), 0);
    EXPECT_EQ(GameFlowService::Instance->LvlPRogress->_CoinsSholdBeCollected, 20);
}

}  // namespace
