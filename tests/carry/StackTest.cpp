// The carried stack on the real scene: taking items on board, the kind rule, the rebuild after
// a restart, deliveries to the juice maker and the sell point, and what the state dump says.
#include <gtest/gtest.h>

#include "carry/CarryScene.h"
#include "carry/Stacker.h"
#include "content/Look.h"
#include "content/StateDump.h"
#include "core/CollectibleStruct.h"
#include "core/PrefKeys.h"
#include "core/ValidatedPrefs.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/RecordFile.h"
#include "support/SaveFiles.h"

using namespace game;
using eng::GameObject;
using eng::Vec3;

namespace {

std::vector<int> levels(const std::vector<eng::Ref<GameObject>>& items) {
    std::vector<int> out;
    for (auto& r : items)
        out.push_back(test::levelOf(*r.get()));
    return out;
}

struct Stack : ::testing::Test, test::CarryScene {};

TEST_F(Stack, AFullStackRefusesTheNextBodyAndKeepsSparkling) {
    launch();
    test::stack().MaxCollected(5);
    carry({1, 1, 2, 1, 2});
    EXPECT_EQ(test::stack().CurrentCollected()[0], 5);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDGOBLIN), 5);
    EXPECT_TRUE(test::stack().ParticleSystem()->isPlaying());
    GameObject* sixth = test::newBody(1);
    const Vec3 where = sixth->transform().position();
    test::stack().ScaleDown(sixth);
    t->run(0.5);
    EXPECT_EQ(test::stack().CurrentCollected()[0], 5);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDGOBLIN), 5);
    EXPECT_EQ(sixth->transform().position(), where);  // left on the ground
    EXPECT_TRUE(sixth->getComponent<eng::Collider>()->enabled());
    EXPECT_EQ(test::stack().CollectedObjs().size(), 5u);
    EXPECT_TRUE(test::stack().ParticleSystem()->isPlaying());
}

TEST_F(Stack, OneKindAtATime) {
    launch();
    makeBottles({2});
    walkInto("JuiceArea");
    t->run(0.5);
    ASSERT_EQ(test::stack().CurrentCollected()[1], 1);
    // Carrying bottles: a goblin is refused, and the flag that said so is clear again.
    GameObject* body = test::newBody(1);
    const Vec3 where = body->transform().position();
    test::stack().ScaleDown(body);
    EXPECT_FALSE(test::stack().Diffrence());
    EXPECT_EQ(test::stack().CurrentCollected(), (std::array<int, 2>{0, 1}));
    EXPECT_EQ(body->transform().position(), where);
    // Carrying goblins: a bottle is refused the same way.
    walkInto("ExchangeArea");
    t->run(1.0);
    walkAway();
    ASSERT_EQ(test::stack().CurrentCollected(), (std::array<int, 2>{0, 0}));
    carry({1});
    t->run(0.5);
    GameObject* bottle =
        eng::ObjectPool::current().take(content::bottlePrefab(), Vec3(0, 0, 80), eng::math::identity());
    test::stack().ScaleDown(bottle);
    EXPECT_FALSE(test::stack().Diffrence());
    EXPECT_EQ(test::stack().CurrentCollected()[1], 0);
}

TEST_F(Stack, ARestartRebuildsTheCarriedGoblinsAndTheWaitingBottlesWithTheirLevels) {
    launch();
    makeBottles({1, 3, 2, 1});
    carry({2, 1, 3});
    t->run(0.5);
    const std::vector<int> carried = levels(test::stack().CollectedObjs());
    const std::vector<int> waiting = levels(test::juice().SpawnedObj);
    ASSERT_EQ(carried, (std::vector<int>{2, 1, 3}));
    ASSERT_EQ(waiting.size(), 4u);
    t->saveAndWait();
    const auto goblins = test::DiskSave(dir.path()).record<CollectibleStruct>("Collectible");
    ASSERT_TRUE(goblins);

    launch();  // the same folder, from the saved values and files
    StackController& s = test::stack();
    EXPECT_EQ(s.CurrentCollected(), (std::array<int, 2>{3, 0}));
    EXPECT_EQ(levels(s.CollectedObjs()), carried);
    for (auto& item : s.CollectedObjs()) {
        EXPECT_EQ(item->transform().localScale(), s.TargetScale()[0]);
        EXPECT_EQ(item->transform().parent(), s.BasePositioin());
        const auto* r = item->getComponent<eng::MeshRenderer>();
        EXPECT_EQ(r->effectiveColor(0),
                  content::look::palette()[static_cast<std::size_t>(test::levelOf(*item) - 1)]);
    }
    // Their levels were read back, not saved again: the file holds what it held.
    EXPECT_EQ(test::savedRecord<CollectibleStruct>("Collectible")->ColorViaLvl, goblins->ColorViaLvl);
    EXPECT_EQ(CollectibleLvl::pos, 3);
    EXPECT_EQ(test::juice().J(), 4);
    EXPECT_EQ(levels(test::juice().SpawnedObj), waiting);
}

TEST_F(Stack, ADeliveredGoblinChangesTheCountsWhenItLandsNotWhenItLeaves) {
    launch();
    carry({2});
    t->run(0.5);
    walkInto("SellArea");  // launched in this frame
    EXPECT_TRUE(test::stack().CollectedObjs().empty());
    EXPECT_EQ(test::stack().InDelivery().size(), 1u);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDGOBLIN), 1);
    EXPECT_EQ(test::pref(PrefKeys::GENERATEDJUICE), 0);
    EXPECT_EQ(test::stack().CurrentCollected()[0], 1);
    t->run(0.5);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDGOBLIN), 0);
    EXPECT_EQ(test::pref(PrefKeys::GENERATEDJUICE), 1);
    EXPECT_EQ(test::stack().CurrentCollected()[0], 0);
    EXPECT_TRUE(test::stack().InDelivery().empty());
    ASSERT_EQ(test::juice().J(), 1);
    EXPECT_EQ(test::levelOf(*test::juice().SpawnedObj[0].get()), 2);
    EXPECT_TRUE(test::savedRecord<CollectibleStruct>("Collectible")->ColorViaLvl.empty());
}

// The bottles of levels 1, 1 and 2 sold with the player staying in the area: 4 coins, into the
// balance and the level's progress, and one coin flight, when the third lands.
TEST_F(Stack, ThreeBottlesPayTheirLevelsAndTheCoinFlightPlaysOnceWhenTheLastLands) {
    launch();
    makeBottles({1, 1, 2});
    walkInto("JuiceArea");
    t->run(0.5);
    ASSERT_EQ(test::stack().CurrentCollected()[1], 3);
    walkAway();
    walkInto("ExchangeArea");
    int frames = 0, landedAtFlight = -1;
    while (test::stack().CurrentCollected()[1] > 0 && frames < 60) {
        EXPECT_EQ(test::stack().CoinFlightsStarted(), 0) << "frame " << frames;
        t->step();
        ++frames;
        if (test::stack().CoinFlightsStarted() > 0 && landedAtFlight < 0)
            landedAtFlight = test::stack().CurrentCollected()[1];
    }
    EXPECT_EQ(landedAtFlight, 0);  // it played in the frame the last bottle landed
    t->run(1.0);
    EXPECT_EQ(test::stack().CoinFlightsStarted(), 1);
    EXPECT_EQ(test::pref(PrefKeys::COIN), 4);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDCOIN), 4);
    EXPECT_EQ(test::stack().AdedMoney(), 4);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDJUICE), 0);
    EXPECT_TRUE(test::savedRecord<CollectibleStruct>("Bottle")->ColorViaLvl.empty());
}

TEST_F(Stack, LeavingTheExchangeAreaPartWayLandsWhatFlewAndKeepsTheRest) {
    launch();
    test::stack().MaxCollected(5);
    makeBottles({1, 2, 1, 3, 2});
    walkInto("JuiceArea");
    t->run(0.5);
    ASSERT_EQ(test::stack().CurrentCollected()[1], 5);
    std::vector<int> onStack = levels(test::stack().CollectedObjs());
    walkAway();
    walkInto("ExchangeArea");  // the first leaves in this frame
    t->step();                 // the second in the next
    walkAway();                // gone before the third
    t->run(1.0);
    const int paid = StackController::BottleValue(onStack[4]) + StackController::BottleValue(onStack[3]);
    EXPECT_EQ(test::pref(PrefKeys::COIN), paid);
    EXPECT_EQ(test::stack().CoinFlightsStarted(), 1);
    EXPECT_EQ(test::stack().CurrentCollected()[1], 3);
    EXPECT_EQ(test::pref(PrefKeys::COLLECTEDJUICE), 3);
    onStack.resize(3);
    EXPECT_EQ(levels(test::stack().CollectedObjs()), onStack);
}

TEST(BottleValue, TwoToTheLevelLessOneSaturating) {
    struct Case {
        int level, coins;
    } cases[] = {{-4, 0},   {0, 0},        {1, 1},        {2, 2},         {3, 4},
                 {10, 512}, {31, 1 << 30}, {32, INT_MAX}, {1000, INT_MAX}};
    for (auto c : cases)
        EXPECT_EQ(StackController::BottleValue(c.level), c.coins) << "level " << c.level;
}

TEST_F(Stack, SavedCountsTheGameCouldNotHaveWrittenAreBroughtIntoRange) {
    // The validating layer keeps every count in 0..kMaxCarried; the stack also cuts a count above
    // its capacity. Each correction is said once.
    struct Case {
        const std::string& key;
        int saved, kept;
        int outOfRange, aboveCapacity;  // log lines of each kind
    } cases[] = {{PrefKeys::COLLECTEDGOBLIN, -3, 0, 1, 0},
                 {PrefKeys::COLLECTEDGOBLIN, 2000000000, 4, 1, 1},
                 {PrefKeys::COLLECTEDJUICE, 77, 4, 0, 1},
                 {PrefKeys::GENERATEDJUICE, -1, 0, 1, 0},
                 {PrefKeys::GENERATEDJUICE, 1 << 30, ValidatedPrefs::kMaxCarried, 1, 0}};
    for (const Case& c : cases) {
        open();
        eng::Prefs::deleteAll();
        eng::Prefs::setInt(c.key, c.saved);
        eng::LogCapture logs;
        begin();
        EXPECT_EQ(test::pref(c.key), c.kept) << c.key << " " << c.saved;
        EXPECT_EQ(logs.count("is outside 0.."), c.outOfRange) << c.key << " " << c.saved;
        EXPECT_EQ(logs.count("is more than the capacity"), c.aboveCapacity) << c.key << " " << c.saved;
    }
}

TEST_F(Stack, TheStateDumpSaysWhatIsCarriedAndWhatWaits) {
    launch();
    makeBottles({1, 2});
    carry({3, 1});
    walkInto("SellArea");
    walkAway();  // the top one is on its way to the juice maker, the other one stays
    nlohmann::json e = content::dumpState(t->engine())["economy"];
    EXPECT_EQ(e["carried"]["kind"], "goblin");
    EXPECT_EQ(e["carried"]["count"], 2);  // in the air, it still counts
    EXPECT_EQ(e["carried"]["levels"], (nlohmann::json{3, 1}));
    EXPECT_EQ(e["capacity"], 4);
    EXPECT_EQ(e["bottlesWaiting"], 2);
    EXPECT_EQ(e["juiceMakerQueue"], 1);
    t->run(1.0);
    e = content::dumpState(t->engine())["economy"];
    EXPECT_EQ(e["carried"], (nlohmann::json{{"kind", "goblin"}, {"count", 1}, {"levels", {3}}}));
    EXPECT_EQ(e["bottlesWaiting"], 3);
    EXPECT_EQ(e["juiceMakerQueue"], 0);
}

}  // namespace
