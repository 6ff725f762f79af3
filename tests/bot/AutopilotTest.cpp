// The autopilot on the real game scene, from saves that put it before one piece of the game:
// selling bottles, buying at the forge, walking on through door 1, the win panel's "Play
// again", and a crate the map does not know about in its way. It plays through the joystick
// override and taps only, like a person.
#include <gtest/gtest.h>

#include <functional>

#include "bot/AreaSurvey.h"
#include "bot/Autopilot.h"
#include "bot/GameView.h"
#include "carry/CarryScene.h"
#include "core/CollectibleStruct.h"
#include "core/PrefKeys.h"
#include "core/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/RecordFile.h"
#include "presentation/UiManager.h"
#include "store/SkinShop.h"
#include "store/StoreController.h"
#include "support/SaveFiles.h"
#include "world/LevelProgress.h"

using namespace game;
using eng::Prefs;
using eng::Vec2;
using eng::Vec3;

namespace {

struct Autoplay : ::testing::Test, test::CarryScene {
    bot::Autopilot* pilot = nullptr;

    // A fresh engine on the test's folder with the autopilot plugged in; `save` writes the
    // prefs and files the run starts from.
    void play(const std::function<void()>& save = {}) {
        open();
        if (save) save();
        auto owned = std::make_unique<bot::Autopilot>();
        pilot = owned.get();
        t->engine().addModule(std::move(owned));
        begin();
    }
    // Bottles of these levels on the player's back.
    void carriedBottles(const std::vector<int>& levels) {
        CollectibleStruct rec;
        for (std::size_t k = 0; k < levels.size(); ++k)
            rec.ColorViaLvl[static_cast<int>(k)] = levels[k];
        eng::SavedFiles::writeRecord("Bottle", rec);
        Prefs::setInt(PrefKeys::COLLECTEDJUICE, static_cast<int>(levels.size()));
        Prefs::setInt("Reseted", 1);
    }
    // Runs frames until `done` holds or `seconds` of game time have passed; the time it took.
    double runUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / test::TestEngine::kDt);
        for (int f = 0; f < frames; ++f) {
            if (done()) return f * test::TestEngine::kDt;
            t->step();
        }
        return done() ? seconds : -1.0;
    }
    static StoreController& store() { return GameFlowService::Instance->Store.require(); }
    static UiManager& ui() { return UIService::Instance->uiManager.require(); }
    static int carried() {
        return std::max(test::stack().CurrentCollected()[0], test::stack().CurrentCollected()[1]);
    }
};

TEST_F(Autoplay, TapsStartAndSellsTheBottlesOnItsBackAtTheCounter) {
    play([&] { carriedBottles({1, 1, 2}); });
    ASSERT_EQ(carried(), 3);
    const double took = runUntil([] { return carried() == 0; }, 15.0);
    ASSERT_GE(took, 0.0) << "the bottles are still on its back";
    EXPECT_FALSE(ui().startPanel->activeInHierarchy());
    EXPECT_EQ(store().Coin(), 1 + 1 + 2);
    EXPECT_EQ(LevelProgress::CollectedCoins(), 4);
    EXPECT_LT(took, 6.0) << "from the start to the counter is 14 m";
}

TEST_F(Autoplay, BuysTheCheapestUpgradesAtTheForgeThroughTheirButtons) {
    play([] { Prefs::setInt("Coin", 25); });
    // Hammer Size and Capacity cost 10 each: the first row first, then the other; Hammer Power
    // (15) is more than the 5 coins left.
    const double took = runUntil([] { return store().Purchases(2) == 1; }, 20.0);
    ASSERT_GE(took, 0.0);
    EXPECT_EQ(store().Purchases(0), 1);
    EXPECT_EQ(store().Purchases(1), 0);
    EXPECT_EQ(store().Coin(), 5);
    EXPECT_EQ(Prefs::getInt("Upgrade0"), 1);
    EXPECT_EQ(test::stack().MaxCollected(), 4 + 2) << "the capacity bought reached the stack";
    t->run(3.0);
    EXPECT_EQ(store().Purchases(1), 0) << "nothing more is bought without the coins";
}

// Every upgrade bought: the coins go on skins, bought and worn through the skins tab and the
// cards' buttons, the cheapest first.
TEST_F(Autoplay, OnceTheUpgradesAreBoughtBuysAndWearsSkins) {
    const auto& looks = content::Tuning::get().skins;
    const int coins = looks[1].price + looks[2].price + 5;
    play([&] {
        for (int i = 0; i < 3; ++i)
            Prefs::setInt("Upgrade" + std::to_string(i), 5);
        Prefs::setInt("Coin", coins);
    });
    SkinShop& skins = GameFlowService::Instance->Skins.require();
    const double took = runUntil([&] { return skins.Equipped() == 2; }, 30.0);
    ASSERT_GE(took, 0.0) << "bought: " << skins.Owned(1) << skins.Owned(2) << ", worn " << skins.Equipped();
    EXPECT_TRUE(skins.Owned(1));
    EXPECT_EQ(store().Coin(), 5);
    EXPECT_EQ(Prefs::getInt("ChossedSkin"), 2);
    t->run(3.0);
    EXPECT_FALSE(skins.Owned(3)) << "nothing more is bought without the coins";
    EXPECT_EQ(skins.Equipped(), 2);
}

TEST_F(Autoplay, WalksThroughDoorOneIntoTheNextAreaWhenTheLevelIsFinished) {
    play([&] {
        carriedBottles({1});
        Prefs::setInt("CollectedCoin", 23);  // one coin short of level 1's 24
    });
    const double finished = runUntil([] { return Prefs::getInt("Level") == 2; }, 15.0);
    ASSERT_GE(finished, 0.0);
    // The next area stands at z = 200 from three seconds later; its stretch begins at 155.
    const double arrived = runUntil([] { return test::playerPosition().z > 156.0f; }, 40.0);
    ASSERT_GE(arrived, 0.0) << "the player is at z " << test::playerPosition().z;
    t->run(0.5);
    EXPECT_FALSE(GameFlowService::Instance->LvlPRogress->_isNewAreaGenerated) << "the reset area was reached";
    EXPECT_EQ(bot::GameView().activeAreas().size(), 1u) << "the first area is switched off behind";
    EXPECT_EQ(pilot->levelTimes().size(), 1u);
    EXPECT_NE(pilot->task(), bot::Task::NextArea);
}

TEST_F(Autoplay, PressesPlayAgainOnTheWinPanelAndStartsTheNextRound) {
    play([&] {
        Prefs::setInt("Level", 5);
        Prefs::setInt("Coin", 7);
        Prefs::setInt("Upgrade1", 2);
        carriedBottles({5});
        Prefs::setInt("CollectedCoin", 1599);  // one bottle of level 5 (16 coins) finishes it
    });
    ASSERT_GE(runUntil([] { return ui().WinPanel()->activeInHierarchy(); }, 15.0), 0.0);
    const double back = runUntil(
        [] {
            auto* service = UIService::Instance.get();
            UiManager* m = service ? service->uiManager.get() : nullptr;
            return m && !m->WinPanel()->activeInHierarchy() && !m->startPanel->activeInHierarchy();
        },
        10.0);
    ASSERT_GE(back, 0.0) << "the round did not start again";
    EXPECT_EQ(t->engine().scenes().activeName(), "All Levels");
    EXPECT_EQ(Prefs::getInt("Level"), 1) << "the game goes on from level 1";
    EXPECT_EQ(store().Coin(), 7 + 16) << "coins and upgrades are kept";
    EXPECT_EQ(store().Purchases(1), 2);
}

TEST_F(Autoplay, StepsAsideRoundACrateItsMapDoesNotKnow) {
    play([&] { carriedBottles({1, 1}); });
    // A crate across the straight way from the start (x 0, z 60) to the counter, 14 m north.
    eng::GameObject* crate = eng::GameObject::create("Crate");
    crate->transform().setPosition(Vec3(0.0f, 0.0f, 66.0f));
    auto* box = crate->addComponent<eng::BoxCollider>();
    box->setSize(Vec3(3.0f, 1.5f, 0.6f));
    box->setCenter(Vec3(0.0f, 0.75f, 0.0f));
    const double took = runUntil([] { return carried() == 0; }, 20.0);
    ASSERT_GE(took, 0.0) << "stuck at z " << test::playerPosition().z;
    EXPECT_GE(pilot->sidesteps(), 1);
    EXPECT_EQ(store().Coin(), 2);
}

// The selector sets the saved level to 1 when it comes up; that is the button pressed.
TEST_F(Autoplay, OnTheLevelSelectorPicksTheSavedLevel) {
    open();
    Prefs::setInt("Level", 3);
    t->options.levelSelect = true;
    t->engine().addModule(std::make_unique<bot::Autopilot>());
    t->start(test::GameScene::kInitialize);
    const double took = runUntil([this] { return t->engine().scenes().activeName() == "All Levels"; }, 5.0);
    ASSERT_GE(took, 0.0) << "still on " << t->engine().scenes().activeName();
    EXPECT_EQ(Prefs::getInt("Level"), 1);
    EXPECT_GE(runUntil([] { return !ui().startPanel->activeInHierarchy(); }, 3.0), 0.0)
        << "and the round starts";
}

// The hand-over starts when the player comes into the Juice area: bottles made while the
// player stands there wait until it steps out and comes in again.
TEST_F(Autoplay, StepsOutAndInAgainWhenNothingHappensAtAStation) {
    play();
    ASSERT_GE(runUntil([] { return !ui().startPanel->activeInHierarchy(); }, 5.0), 0.0);
    walkInto("JuiceArea");  // nothing waits there yet
    for (int k = 0; k < 3; ++k)
        StackController::OnReachedJuiceMaker.raise(1);  // three goblins came into the machine
    ASSERT_EQ(test::juice().J(), 3);
    const double took = runUntil([] { return test::stack().CurrentCollected()[1] == 3; }, 8.0);
    ASSERT_GE(took, 0.0);
    EXPECT_EQ(pilot->reentries(), 1);
    EXPECT_GT(took, 1.5) << "it waited a moment first";
}

// The survey of the real area: every station found, each goal inside its trigger and clear of
// everything solid, no waypoint inside a solid, a way from the start to every station of the
// area, and none past door 1 while it is shut.
TEST_F(Autoplay, TheSurveyOfAnAreaFindsEveryStationAndAWayToEach) {
    launch();
    bot::GameView view;
    const auto areas = view.activeAreas();
    ASSERT_EQ(areas.size(), 1u);
    bot::AreaSurvey survey;
    survey.survey(areas);
    EXPECT_EQ(survey.map().waypoints().size(), bot::AreaSurvey::localWaypoints().size());
    EXPECT_GE(survey.map().obstacles().size(), 12u) << "fences, gate leaves, machines, counter, anvil";
    const Vec2 start(test::playerPosition().x, test::playerPosition().z);
    ASSERT_EQ(survey.areaAt(start), 0);
    for (int k = 0; k < bot::kStationCount; ++k) {
        SCOPED_TRACE(k);
        const bot::StationPlace* place = survey.station(0, static_cast<bot::Station>(k));
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(place->region.contains(place->goal));
        EXPECT_TRUE(survey.map().isFree(place->goal));
        const auto way = survey.map().route(start, place->goal);
        if (static_cast<bot::Station>(k) == bot::Station::Reset) {
            EXPECT_TRUE(way.empty()) << "the reset area lies beyond the shut gate";
            continue;
        }
        ASSERT_FALSE(way.empty());
        Vec2 from = start;
        for (Vec2 p : way) {
            EXPECT_TRUE(survey.map().isClear(from, p));
            from = p;
        }
    }
    // The forge's anvil stands in the middle of the shop area: its goal is beside it.
    const bot::StationPlace* shop = survey.station(0, bot::Station::Shop);
    EXPECT_GT(glm::distance(shop->goal, shop->region.centre), 1.0f);
}

}  // namespace
