// The upgrade store in the game scene: prices that double, locks and "Max", the refresh on the
// next shop visit, one purchase as one saved transaction, and balances that never wrap.
#include <gtest/gtest.h>

#include <climits>

#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/HammerController.h"
#include "player/TriggerPlayer.h"
#include "presentation/UiManager.h"
#include "store/CoinMath.h"
#include "store/ItemsValueController.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "support/SaveFiles.h"

using namespace game;
using eng::Prefs;
namespace fs = std::filesystem;

namespace {

// The game scene with the store's prices and limits set before it is built.
struct Shop {
    test::GameScene t;
    explicit Shop(int baseCost = 50, int maxUpgrade = 5, std::function<void()> before = {}) {
        content::Tuning tuning;
        tuning.store.hammerSizeCost = baseCost;
        tuning.store.hammerPowerCost = baseCost;
        tuning.store.capacityCost = baseCost;
        tuning.store.maxUpgrade = maxUpgrade;
        content::Tuning::set(tuning);
        if (before) before();
        t.start(test::GameScene::kAllLevels);
        t.step();
        TriggerPlayer::OnShopAreaTriggered.raise();  // the player walks into the forge: the panel shows
        t.step();
    }
    StoreController& store() { return GameFlowService::Instance->Store.require(); }
    ItemsValueController& row(int i) { return *store().Row(i); }
    std::string price(int i) { return row(i)._text[ItemsValueController::kPrice]->text(); }
    std::string level(int i) { return row(i)._text[ItemsValueController::kLevel]->text(); }
    bool locked(int i) { return !row(i).BuyButton()->interactable() && row(i).LockPanelShown(); }
    // The buy button pressed as the player presses it.
    void press(int i) { row(i).BuyButton()->click(); }
    std::string counter() { return UIService::Instance->uiManager->txtCollectibleCoin->text(); }
};

TEST(Store, PricesDoubleWithEveryPurchaseAndTheLabelsFollow) {
    Shop s(50, 5, [] {
        Prefs::setInt("Coin", 1000);
        Prefs::setInt("Upgrade0", 2);
    });
    EXPECT_EQ(s.level(0), "Lvl 3");
    EXPECT_EQ(s.store().CurrentCost()[0], 200);
    s.t.run(0.3);  // the price labels count up to the prices
    EXPECT_EQ(s.price(0), "200");
    EXPECT_EQ(s.price(1), "50");

    const int expected[] = {100, 200, 400, 800};
    int coins = 1000;
    for (int k = 0; k < 4 && coins >= expected[k]; ++k) {
        const int cost = s.store().CurrentCost()[1];
        EXPECT_EQ(cost, k == 0 ? 50 : expected[k - 1]) << "purchase " << k;
        s.press(1);
        coins -= cost;
        EXPECT_EQ(s.store().Coin(), coins);
        EXPECT_EQ(Prefs::getInt("Coin"), coins);
        EXPECT_EQ(Prefs::getInt("Upgrade1"), k + 1);
        EXPECT_EQ(s.level(1), "Lvl " + std::to_string(k + 2));
    }
    s.t.run(0.3);
    EXPECT_EQ(s.price(1), std::to_string(s.store().CurrentCost()[1]));
    EXPECT_EQ(s.counter(), std::to_string(coins) + "x");
}

TEST(Store, LocksRefreshOnTheNextShopVisitNotOnASale) {
    Shop s(50, 5, [] {
        Prefs::setInt("Coin", 199);
        Prefs::setInt("Upgrade0", 2);
    });
    EXPECT_TRUE(s.locked(0));  // 200 needed
    EXPECT_FALSE(s.locked(1));
    s.store().SaveMoney(1);
    EXPECT_EQ(s.store().Coin(), 200);
    EXPECT_EQ(Prefs::getInt("Coin"), 200);
    EXPECT_TRUE(s.locked(0)) << "a sale does not refresh the locks";
    s.press(0);
    EXPECT_EQ(s.store().Coin(), 200) << "a locked button does not buy";
    TriggerPlayer::OnShopAreaTriggered.raise();
    EXPECT_FALSE(s.locked(0));
    s.press(0);
    EXPECT_EQ(s.store().Coin(), 0);
    EXPECT_TRUE(s.locked(0));
    EXPECT_TRUE(s.locked(1)) << "a purchase refreshes every row";
}

TEST(Store, AFullyUpgradedRowShowsMaxAndCannotBeBought) {
    Shop s(10, 3, [] { Prefs::setInt("Coin", 10000); });
    for (int k = 0; k < 3; ++k)
        s.press(0);
    EXPECT_EQ(Prefs::getInt("Upgrade0"), 3);
    EXPECT_EQ(s.price(0), "Max");
    EXPECT_EQ(s.level(0), "Max");
    EXPECT_TRUE(s.locked(0));
    const int coins = s.store().Coin();
    s.press(0);
    s.t.run(0.5);  // no price animation overwrites "Max"
    EXPECT_EQ(s.price(0), "Max");
    EXPECT_EQ(s.store().Coin(), coins);
    EXPECT_EQ(Prefs::getInt("Upgrade0"), 3);
}

TEST(Store, BuyingCapacityGrowsTheStackAndFlashesTheRow) {
    Shop s(200, 5, [] { Prefs::setInt("Coin", 300); });
    HammerController& hammer = GameFlowService::Instance->HammerController.require();
    const int before = hammer.MaxCapacity();
    EXPECT_FALSE(s.row(2).ImageAnimator()->activeSelf());
    s.press(2);
    EXPECT_EQ(s.store().Coin(), 100);
    EXPECT_EQ(Prefs::getInt("Coin"), 100);
    EXPECT_EQ(Prefs::getInt("Upgrade2"), 1);
    EXPECT_EQ(s.store().CurrentCost()[2], 400);
    EXPECT_EQ(hammer.MaxCapacity(), before + content::Tuning::get().hammer.multiplierCapacity);
    EXPECT_EQ(GameFlowService::Instance->StackController->MaxCollected(), hammer.MaxCapacity());
    EXPECT_TRUE(s.row(2).ImageAnimator()->activeSelf());
    EXPECT_EQ(UIService::Instance->uiManager->CollectibleCount(), 100);
}

TEST(Store, RowsStandSideBySideByTheCanvasScale) {
    test::GameScene t;
    t.backend().setScreenSize(eng::Vec2(2160.0f, 3840.0f));  // canvas scale 2
    t.start(test::GameScene::kAllLevels);
    t.step();
    StoreController& store = GameFlowService::Instance->Store.require();
    ASSERT_EQ(store.Rows(), 3);
    const float d = store._distanceBetweenButtons;
    const eng::Vec3 first = store.Row(0)->transform().position();
    EXPECT_NEAR(first.x, store._previousPose->transform().position().x, 1e-3f);
    EXPECT_NEAR(store.Row(1)->transform().position().x - first.x, 2.0f * d, 1e-3f);
    EXPECT_NEAR(store.Row(2)->transform().position().x - first.x, 4.0f * d, 1e-3f);
    EXPECT_NEAR(store.Row(2)->transform().position().y, first.y, 1e-3f);
}

// A saved count that was edited or damaged must neither overflow a price nor unlock a row.
TEST(Store, PricesComeFromTheClampedCountAndSaturate) {
    struct Case {
        int base, max, saved;
        int price;
        bool atMax;
    } cases[] = {
        {10, 5, -7, 10, false},                // below zero counts as none
        {10, 5, 1000000000, 320, true},        // far above the limit: the limit
        {10, 5, INT_MAX, 320, true},           // no count + 1 overflow either
        {1000000, 30, 30, INT_MAX, true},      // 10^6 × 2^30 does not fit: the 32-bit maximum
        {1000000, 30, 12, INT_MAX, false},     // 10^6 × 2^12 > 2^31 − 1
        {1000000, 30, 11, 2048000000, false},  // still fits
    };
    for (const auto& c : cases) {
        Shop s(c.base, c.max, [&] {
            Prefs::setInt("Upgrade0", c.saved);
            Prefs::setInt("Coin", INT_MAX);
        });
        EXPECT_EQ(s.store().CurrentCost()[0], c.price) << c.base << " " << c.saved;
        EXPECT_GE(s.store().CurrentCost()[0], 0);
        EXPECT_EQ(s.locked(0), c.atMax) << c.base << " " << c.saved;
        EXPECT_EQ(s.level(0), c.atMax ? "Max" : "Lvl " + std::to_string(s.store().Purchases(0) + 1));
    }
}

TEST(Store, BalancesNeverGoNegativeNorWrap) {
    Shop s(10, 5, [] { Prefs::setInt("Coin", -50); });
    EXPECT_EQ(s.store().Coin(), 0) << "a saved balance below zero counts as none";
    s.store().SaveMoney(-5);
    EXPECT_EQ(s.store().Coin(), 0);
    s.store().SaveMoney(INT_MAX - 3);
    s.store().SaveMoney(10);
    EXPECT_EQ(s.store().Coin(), INT_MAX);
    EXPECT_EQ(Prefs::getInt("Coin"), INT_MAX);
    s.store().SaveMoney(INT_MAX);
    EXPECT_EQ(s.store().Coin(), INT_MAX);
    TriggerPlayer::OnShopAreaTriggered.raise();
    s.press(0);
    EXPECT_EQ(s.store().Coin(), INT_MAX - 10);
    s.t.run(0.3);
    EXPECT_EQ(s.counter(), std::to_string(INT_MAX - 10) + "x") << "the counter ends on the exact balance";
}

// The buy button answers a finger's tap and the mouse's click alike, where it is drawn.
TEST(Store, TheBuyButtonTakesATapAndAClick) {
    Shop s(10, 5, [] { Prefs::setInt("Coin", 100); });
    UIService::Instance->uiManager->OnStartBtnClicked();  // the start panel no longer covers the screen
    s.t.run(1.1);                                         // faded in
    struct Press {
        int pointer;  // 0 the mouse, 1 a finger
        int slot;
    } presses[] = {{1, 0}, {0, 2}};
    for (const auto& p : presses) {
        const eng::Vec2 at =
            s.row(p.slot).BuyButton()->gameObject().getComponent<eng::RectTransform>()->screenRect().center();
        s.t.backend().pointerDown(at, p.pointer);
        s.t.step();
        s.t.backend().pointerUp(at, p.pointer);
        s.t.step();
        EXPECT_EQ(Prefs::getInt("Upgrade" + std::to_string(p.slot)), 1) << "pointer " << p.pointer;
    }
    EXPECT_EQ(s.store().Coin(), 80);
}

// The prefs on disk once the writes handed over have landed, read as the next start would.
std::pair<int, int> savedCoinsAndUpgrade(test::TestEngine& t, int slot) {
    t.engine().saves().waitForWrites();
    const test::DiskSave disk(t.appFolder());
    return {disk.pref("Coin"), disk.pref("Upgrade" + std::to_string(slot))};
}

TEST(Store, APurchaseIsSavedWholeAtTheEndOfItsFrame) {
    Shop s(10, 5, [] { Prefs::setInt("Coin", 45); });
    s.t.step();
    const fs::path folder = s.t.appFolder();
    ASSERT_EQ(savedCoinsAndUpgrade(s.t, 1), std::make_pair(45, 0));
    // A purchase is saved at the end of its frame, however soon after the last save, in one
    // snapshot: the disk only ever holds the state before a purchase or after it, so a kill at
    // any moment loses the purchase whole or keeps it whole.
    const std::pair<int, int> after[] = {{35, 1}, {15, 2}};
    std::pair<int, int> before = {45, 0};
    for (const auto& state : after) {
        s.press(1);
        EXPECT_EQ(std::make_pair(Prefs::getInt("Coin"), Prefs::getInt("Upgrade1")), state);
        EXPECT_EQ(savedCoinsAndUpgrade(s.t, 1), before) << "nothing half-written before the frame ends";
        s.t.step();
        EXPECT_EQ(savedCoinsAndUpgrade(s.t, 1), state) << "both in the same snapshot, at once";
        before = state;
    }
    s.t.shutdown();
    test::GameScene again(folder);
    again.start(test::GameScene::kAllLevels);
    again.step();
    StoreController& store = GameFlowService::Instance->Store.require();
    EXPECT_EQ(store.Coin(), 15);
    EXPECT_EQ(store.Purchases(1), 2);
    EXPECT_EQ(store.CurrentCost()[1], 40);
}

}  // namespace
