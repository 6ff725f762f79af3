// The coin flight to the HUD counter in the game scene: the total the counter is told, two
// starts in one frame, an empty holder, and a paused game.
#include <gtest/gtest.h>

#include "carry/MoneyCollectionVfx.h"
#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/UiManager.h"
#include "support/GameScene.h"

using namespace game;

namespace {

struct Coins : ::testing::Test {
    test::GameScene t;
    void SetUp() override {
        t.start(test::GameScene::kAllLevels);
        t.step();
        ui().OnStartBtnClicked();  // the HUD shows
        t.step();
    }
    UiManager& ui() { return UIService::Instance->uiManager.require(); }
    MoneyCollectionVfx& vfx() { return FxService::Instance->MoneyCollectionVfx.require(); }
    StackController& stack() { return GameFlowService::Instance->StackController.require(); }
    eng::Transform& counterIcon() { return vfx().targetRect->transform(); }
    // A delivery paid: coins earned that the counter has not shown yet, then the flight.
    void paid(int shown, int earned) {
        ui().collectablesCount = shown;
        ui().SetText(shown);
        stack().AdedMoney(earned);
        vfx().PlayCollectVfx();
    }
};

TEST_F(Coins, EveryLandingCoinTellsTheCounterTheSameNewTotal) {
    paid(10, 3);
    ASSERT_EQ(vfx().vfxImages.size(), 8u);
    EXPECT_EQ(vfx().CoinsInFlight(), 8);
    t.run(0.2);
    for (auto& coin : vfx().vfxImages)  // scattered from the burst point
        EXPECT_GT(glm::length(coin->anchoredPosition()), 1.0f);
    int frames = 0;
    while (vfx().CoinsInFlight() > 0 && frames++ < 120)
        t.step();
    EXPECT_LT(frames, 120);
    // All eight told the counter 13 (the total read when the flight set off), although the
    // first one to land already set the waiting coins back to 0.
    EXPECT_EQ(vfx().money, 13);
    EXPECT_EQ(stack().AdedMoney(), 0);
    t.run(0.6);
    EXPECT_EQ(ui().CollectibleCount(), 13);
    EXPECT_EQ(ui().txtCollectibleCoin->text(), "13x");
    const eng::Rect icon = vfx().targetRect->screenRect();
    for (auto& coin : vfx().vfxImages) {  // each one landed on the middle of the counter's icon
        EXPECT_EQ(coin->transform().parent(), &counterIcon());
        EXPECT_NEAR(glm::length(coin->screenRect().center() - icon.center()), 0.0f, 1e-2f);
    }
}

TEST_F(Coins, TwoStartsInOneFrameAreOneBurstAndOneFlight) {
    const std::size_t routines = t.engine().scheduler().routineCount();
    paid(40, 4);
    vfx().PlayCollectVfx();
    EXPECT_EQ(t.engine().scheduler().routineCount(), routines + 1);
    EXPECT_EQ(vfx().CoinsInFlight(), 8);
    t.run(2.0);
    EXPECT_EQ(vfx().CoinsInFlight(), 0);
    EXPECT_EQ(ui().CollectibleCount(), 44);
    EXPECT_EQ(ui().txtCollectibleCoin->text(), "44x");
}

TEST_F(Coins, AHolderWithoutCoinsWaitsAndTellsNothing) {
    GameObject* holder = GameObject::create("EmptyHolder", &ui().hudPanel->transform());
    auto* empty = GameObject::create("EmptyFlight")->addComponent<MoneyCollectionVfx>();
    empty->vfxImageParent = &holder->transform();
    empty->targetRect = vfx().targetRect;
    t.step();
    const std::size_t routines = t.engine().scheduler().routineCount();
    ui().collectablesCount = 5;
    ui().SetText(5);
    stack().AdedMoney(7);
    empty->PlayCollectVfx();
    EXPECT_EQ(t.engine().scheduler().routineCount(), routines + 1);
    t.run(1.3);
    EXPECT_EQ(t.engine().scheduler().routineCount(), routines) << "the routine ended";
    EXPECT_EQ(ui().txtCollectibleCoin->text(), "5x");
    EXPECT_EQ(stack().AdedMoney(), 7);
}

TEST_F(Coins, AtTimeScaleZeroTheCoinsScatterButWaitToFly) {
    eng::Time::setTimeScale(0.0f);
    paid(0, 2);
    t.run(2.0);
    for (auto& coin : vfx().vfxImages) {
        EXPECT_EQ(coin->transform().parent(), vfx().vfxImageParent.get()) << "still at the burst";
        EXPECT_GT(glm::length(coin->anchoredPosition()), 1.0f) << "scattered all the same";
    }
    EXPECT_EQ(ui().txtCollectibleCoin->text(), "0x");
    eng::Time::setTimeScale(1.0f);
    t.run(2.0);
    EXPECT_EQ(vfx().CoinsInFlight(), 0);
    EXPECT_EQ(ui().txtCollectibleCoin->text(), "2x");
}

TEST_F(Coins, ThePulseOfTheCounterRunsThreeTimes) {
    eng::Transform& icon = vfx().moneyIcon->transform();
    vfx().counter = 0;
    vfx().ScaleUp();
    int peaks = 0;
    bool up = false;
    for (int f = 0; f < 60; ++f) {
        t.step();
        const bool high = icon.localScale().x > 1.45f;
        if (high && !up) ++peaks;
        up = high;
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_EQ(vfx().counter, 3);
    EXPECT_NEAR(icon.localScale().x, 1.0f, 1e-5f);
}

}  // namespace
