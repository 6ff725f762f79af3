// The coin flight to the HUD counter in the game scene: the total the counter is told, two
// starts in one frame, an empty holder, and a paused game.
#include <gtest/gtest.h>

#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/UiManager.h"
#include "store/StoreController.h"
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
    StoreController& store() { return GameFlowService::Instance->Store.require(); }
    eng::Transform& counterIcon() { return vfx().targetRect->transform(); }
    // A delivery paid: coins earned that the counter has not shown yet, then the flight.
    void paid(int shown, int earned) {
        store().SaveMoney(shown + earned - store().Coin());
        ui().collectablesCount = shown;
        ui().SetText(shown);
        stack().AdedMoney(earned);
        vfx().PlayCollectVfx();
    }
    // A sale as the stack makes it: into the balance and the waiting coins, then the flight.
    void sell(int worth) {
        store().SaveMoney(worth);
        stack().AdedMoney(stack().AdedMoney() + worth);
        vfx().PlayCollectVfx();
    }
    void untilLanded() {
        for (int f = 0; f < 120 && vfx().CoinsInFlight() > 0; ++f)
            t.step();
    }
    std::string counter() { return ui().txtCollectibleCoin->text(); }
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
    // All eight told the counter 13 (the balance as they landed), although the first one to
    // land already set the waiting coins back to 0.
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

// Once the coins have landed the counter shows the balance, whatever happened meanwhile: a
// second sale while the first flight's count-up runs (it used to settle on what the counter had
// shown before the first flight: 13 beside a balance of 22), or a purchase during a flight or a
// count-up (which left it above the balance).
TEST_F(Coins, WhenTheCoinsHaveLandedTheCounterShowsTheBalance) {
    struct Case {
        const char* what;
        double purchaseAt;  // seconds after the second sale; negative: none
        bool afterLanding;  // the purchase waits for the second flight to land first
    } cases[] = {{"a second sale within a second", -1.0, false},
                 {"a purchase during the flight", 0.3, false},
                 {"a purchase during the count-up", 0.1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = store().Coin();  // what the case before left
        ui().collectablesCount = before;
        ui().SetText(before);
        sell(9);
        untilLanded();
        t.step(3);  // the counter is counting up
        sell(9);    // back at the counter with more bottles
        if (c.purchaseAt >= 0.0) {
            if (c.afterLanding) untilLanded();
            t.run(c.purchaseAt);
            store().Buy(10, 0);
            ASSERT_EQ(store().Coin(), before + 18 - 10);
        }
        untilLanded();
        t.run(1.0);
        EXPECT_EQ(ui().CollectibleCount(), store().Coin());
        EXPECT_EQ(counter(), std::to_string(store().Coin()) + "x");
        EXPECT_EQ(stack().AdedMoney(), 0);
    }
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
