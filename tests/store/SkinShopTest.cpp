// The store's skins page in the game scene: a purchase with exactly enough coins, not enough,
// or for a skin already owned; equipping, and the look coming back after a restart; tampered
// "ChossedSkin" and "Skin"+i values; "Reset progress"; the tabs and the analytics report.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "content/SkinPictures.h"
#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "platform/analytics/EventLog.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/PlayerStateMachine.h"
#include "player/TriggerPlayer.h"
#include "store/PlayerSkin.h"
#include "store/SkinCard.h"
#include "store/SkinShop.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "support/SaveFiles.h"
#include "world/LevelProgress.h"

using namespace game;
using eng::Prefs;

namespace {

// The engine `t` is declared after `data`, so it is destroyed first and its last save goes into a
// folder that still exists. The accessors look objects up through GameFlowService on each call, so
// they stay usable after a restart, but only once boot() has built a scene.
struct Skins : ::testing::Test {
    test::TempDir data;
    std::optional<test::GameScene> t;

    // A run of the game on the test's folder, the prefs set by `save` before the scene is built,
    // the player walked into the forge and the skins tab pressed.
    void boot(const std::function<void()>& save = {}) {
        t.reset();
        t.emplace(data.path());
        if (save) save();
        t->start(test::GameScene::kAllLevels);
        t->step();
        TriggerPlayer::OnShopAreaTriggered.raise();
        // With upgrades left to buy, the visit above opens on the upgrades page, so the tab press
        // is needed to reach the cards.
        shop()._skinsTab->click();
        t->step();
    }
    static SkinShop& shop() { return GameFlowService::Instance->Skins.require(); }
    static StoreController& store() { return GameFlowService::Instance->Store.require(); }
    static SkinCard& card(int i) { return *shop().Card(i); }
    static PlayerSkin& look() {
        return *GameFlowService::Instance->PlayerStateMachine->gameObject().getComponent<PlayerSkin>();
    }
    // The card's button pressed as the player presses it.
    static bool press(int i) { return card(i).Button()->click(); }
    // The button of the skin worn is disabled too, so the lock panel is checked as well.
    static bool locked(int i) {
        return !card(i).Button()->interactable() && card(i)._lockPanel->activeSelf();
    }
    // A hidden label reads as empty, whatever text it still holds.
    static std::string action(int i) {
        return card(i)._action->gameObject().activeSelf() ? card(i)._action->text() : "";
    }
    static std::string skin(int i) { return PrefKeys::Composite(PrefKeys::SKIN, i); }
    // Counts exact matches of id and value. An event without a value reads as -1, so it does not
    // match a price of 0 or more.
    static int designEvents(const std::string& id, double value) {
        int n = 0;
        for (const auto& e : eng::EventLog::thisRun())
            if (e.value("event", "") == "design" && e.value("eventId", "") == id &&
                e.value("value", -1.0) == value)
                ++n;
        return n;
    }
    // The disk as the next start would read it, once the writes handed over have landed.
    test::DiskSave disk() {
        // This waits for writes already handed over and starts none, so a change made since the
        // last frame ended does not show on disk yet.
        t->engine().saves().waitForWrites();
        return test::DiskSave(data.path());
    }
};

TEST_F(Skins, BuyingWithExactlyEnoughCoinsIsOneSavedPurchase) {
    const int price = content::Tuning::get().skins[2].price;
    boot([&] { Prefs::setInt("Coin", price); });
    EXPECT_FALSE(locked(2));
    EXPECT_TRUE(card(2)._priceTag->activeSelf());
    EXPECT_EQ(card(2)._price->text(), std::to_string(price));
    // Ending a frame puts the starting balance on disk. The check after the purchase needs that
    // baseline to show that the old value is still there.
    t->step();
    ASSERT_EQ(disk().pref("Coin"), price);

    EXPECT_TRUE(press(2));
    EXPECT_EQ(store().Coin(), 0);
    EXPECT_EQ(Prefs::getInt("Coin"), 0);
    EXPECT_EQ(Prefs::getInt(skin(2)), 1);
    EXPECT_TRUE(shop().Owned(2));
    EXPECT_EQ(shop().Equipped(), 0) << "bought, not worn yet";
    EXPECT_EQ(card(2)._state->text(), "Owned");
    EXPECT_EQ(action(2), "Equip");
    EXPECT_FALSE(card(2)._priceTag->activeSelf());
    EXPECT_TRUE(card(2)._flash->activeSelf());
    EXPECT_TRUE(locked(1)) << "the other cards follow the balance";
    EXPECT_EQ(designEvents("NewSkin:2", price), 1);
    EXPECT_EQ(disk().pref("Coin"), price) << "nothing half-written before the frame ends";
    t->step();
    EXPECT_EQ(disk().pref("Coin"), 0) << "the balance and the skin in the same snapshot";
    EXPECT_EQ(disk().pref(skin(2)), 1);
}

TEST_F(Skins, OneCoinShortBuysNothing) {
    const int price = content::Tuning::get().skins[2].price;
    boot([&] { Prefs::setInt("Coin", price - 1); });
    EXPECT_TRUE(locked(2));
    EXPECT_FALSE(press(2)) << "a locked button does not press";
    // Buy is called directly here, past the disabled button, so the refusal has to come from the
    // shop itself.
    EXPECT_FALSE(shop().Buy(2));
    EXPECT_EQ(store().Coin(), price - 1);
    // The key itself is checked, not its value: a refused purchase must not leave even a 0 behind.
    EXPECT_FALSE(Prefs::hasKey(skin(2)));
    EXPECT_FALSE(shop().Owned(2));
    EXPECT_EQ(designEvents("NewSkin:2", price), 0);
}

TEST_F(Skins, AnOwnedSkinIsNeverChargedAgainItsButtonEquips) {
    boot([] {
        Prefs::setInt("Coin", 100000);
        Prefs::setInt("Skin3", 1);
    });
    EXPECT_EQ(card(3)._state->text(), "Owned");
    EXPECT_FALSE(shop().Buy(3));
    EXPECT_FALSE(shop().Buy(0)) << "the first skin is owned from the start";
    EXPECT_EQ(store().Coin(), 100000);
    // The same button buys or equips depending on ownership. Skin 3 was saved as owned, so the
    // press changes the chosen skin and leaves the 100000 coins alone.
    EXPECT_TRUE(press(3));
    EXPECT_EQ(store().Coin(), 100000);
    EXPECT_EQ(Prefs::getInt(PrefKeys::CHOSSEDSKIN), 3);
    EXPECT_EQ(card(3)._state->text(), "Equipped");
    EXPECT_EQ(action(3), "Equipped");
    EXPECT_FALSE(card(3).Button()->interactable()) << "nothing to do on the skin worn";
    EXPECT_EQ(action(0), "Equip");
    EXPECT_EQ(designEvents("NewSkin:3", content::Tuning::get().skins[3].price), 0);
}

TEST_F(Skins, AnEquippedLookComesBackAfterARestart) {
    const auto& looks = content::Tuning::get().skins;
    boot([&] { Prefs::setInt("Coin", looks[4].price); });
    // The torso is found by its path under the player on every call, so the same lambda reads the
    // new player after the restart. Renaming Character, Body or Torso in the player's hierarchy
    // would break the lookup.
    auto shirt = [] {
        eng::Transform* body = look().transform().find("Character")->find("Body");
        return body->find("Torso")->gameObject().getComponent<eng::MeshRenderer>()->effectiveColor();
    };
    auto shows = [](int i) { return look()._looks[static_cast<std::size_t>(i)].hammerHead->activeSelf(); };
    EXPECT_EQ(look().Worn(), 0);
    EXPECT_EQ(shirt(), eng::Vec4(content::rgbOf(looks[0].shirt), 1.0f));
    EXPECT_TRUE(shows(0));
    EXPECT_TRUE(press(4));  // bought
    // The first press spent the whole balance, so the second can only equip.
    EXPECT_TRUE(press(4));  // worn
    EXPECT_EQ(look().Worn(), 4);
    EXPECT_EQ(shirt(), eng::Vec4(content::rgbOf(looks[4].shirt), 1.0f));
    EXPECT_TRUE(shows(4));
    EXPECT_FALSE(shows(0));
    EXPECT_TRUE(look()._looks[4].headgear->activeSelf());
    t->step();
    t->shutdown();

    // No prefs are set this time, so skin 4 can only come from what the first run saved.
    boot();
    EXPECT_EQ(shop().Equipped(), 4);
    EXPECT_EQ(look().Worn(), 4);
    EXPECT_EQ(shirt(), eng::Vec4(content::rgbOf(looks[4].shirt), 1.0f));
    EXPECT_TRUE(shows(4));
    EXPECT_FALSE(shows(0));
    EXPECT_EQ(card(4)._state->text(), "Equipped");
}

// An edited prefs file: the skin worn must be one that exists and is owned, and a flag is 0 or 1.
TEST_F(Skins, ATamperedChosenSkinWearsTheFirstAndSaysSoOnce) {
    // `says` is the fragment that must appear in the log exactly once; every case must end on skin
    // 0.
    struct Case {
        const char* what;
        std::function<void()> save;
        const char* says;
    } cases[] = {
        {"an index past the last skin", [] { Prefs::setInt("ChossedSkin", 99); }, "\"ChossedSkin\" = 99"},
        {"a negative index", [] { Prefs::setInt("ChossedSkin", -4); }, "\"ChossedSkin\" = -4"},
        {"a skin not owned", [] { Prefs::setInt("ChossedSkin", 3); },
         "\"ChossedSkin\" = 3 is a skin not owned"},
        {"an owned flag that is neither 0 nor 1",
         [] {
             // The chosen index 2 is valid, but a flag of 7 does not count as owned, so the first
             // skin is worn.
             Prefs::setInt("Skin2", 7);
             Prefs::setInt("ChossedSkin", 2);
         },
         "\"Skin2\" = 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture starts before boot() so that it also catches what is logged while the scene
        // is built.
        eng::LogCapture log;
        boot([&] {
            // The cases share one folder, so values saved by the case before are wiped first.
            Prefs::deleteAll();
            c.save();
        });
        t->step(5);
        EXPECT_EQ(shop().Equipped(), 0);
        EXPECT_EQ(look().Worn(), 0);
        EXPECT_EQ(card(0)._state->text(), "Equipped");
        EXPECT_EQ(Prefs::getInt("ChossedSkin"), 0) << "written back corrected";
        EXPECT_EQ(log.count(c.says), 1) << "said once";
        t->shutdown();
    }
}

TEST_F(Skins, ResetProgressClearsTheSkins) {
    boot([] {
        Prefs::setInt("Skin1", 1);
        Prefs::setInt("Skin4", 1);
        Prefs::setInt("ChossedSkin", 4);
    });
    ASSERT_EQ(look().Worn(), 4);
    GameFlowService::Instance->LvlPRogress->RESETWHOLEGAME();
    t->step(2);
    EXPECT_FALSE(Prefs::hasKey(skin(1)));
    EXPECT_FALSE(Prefs::hasKey(skin(4)));
    EXPECT_FALSE(shop().Owned(4));
    EXPECT_EQ(shop().Equipped(), 0);
    EXPECT_EQ(look().Worn(), 0);
    // pref() returns 0 for an absent key too, so this accepts a removed flag as well as a cleared
    // one.
    EXPECT_EQ(disk().pref(skin(4)), 0);
}

// The forge shows the upgrades while one is left to buy, the skins once they are all bought;
// the tabs switch between the two.
TEST_F(Skins, TheStoreOpensOnTheSkinsOnceEveryUpgradeIsBought) {
    boot();
    for (int i = 0; i < shop().Count(); ++i)
        EXPECT_NE(card(i)._picture->sprite(), nullptr) << "painted when the page first showed: card " << i;
    // boot() left the skins tab open, so this visit shows that the store itself goes back to the
    // upgrades while some are unbought.
    TriggerPlayer::OnShopAreaTriggered.raise();
    EXPECT_FALSE(shop().SkinsShown());
    EXPECT_TRUE(shop()._upgradesPage->activeSelf());
    EXPECT_TRUE(shop()._skinsTab->click());
    EXPECT_TRUE(shop().SkinsShown());
    EXPECT_FALSE(shop()._upgradesPage->activeSelf());
    EXPECT_TRUE(shop()._upgradesTab->click());
    EXPECT_FALSE(shop().SkinsShown());
    t->shutdown();

    boot([] {
        // All three counts must reach the upgrade limit, or the visit would still open on the
        // upgrades.
        for (int i = 0; i < 3; ++i)
            Prefs::setInt("Upgrade" + std::to_string(i), 5);
    });
    // Moves off the page boot() opened, so that the skins shown next are the visit's doing.
    shop()._upgradesTab->click();
    TriggerPlayer::OnShopAreaTriggered.raise();
    EXPECT_TRUE(shop().SkinsShown());
}

}  // namespace
