// The carrier's path and its landings (and the flights that cannot land), and the stacker's
// places.
#include <gtest/gtest.h>

#include "carry/CarryScene.h"
#include "carry/MoverViaSpline.h"
#include "carry/Stacker.h"
#include "platform/spline/SplineAnimate.h"
#include "platform/spline/SplineContainer.h"
#include "support/Near.h"
#include "support/TestEngine.h"

using namespace game;
using eng::GameObject;
using eng::Vec3;

namespace {

using test::expectNear;

TEST(Stacker, ColumnsFillInTurnAndPlacesComeBackInReverse) {
    test::TestEngine t{false};
    t.start();
    struct Case {
        int columns;
        float spacing;
        std::vector<Vec3> places;  // handed out in order, then one back and one again
    } cases[] = {
        {1, 0.4f, {Vec3(1, 2, 3), Vec3(1, 2.4f, 3), Vec3(1, 2.8f, 3), Vec3(1, 3.2f, 3), Vec3(1, 3.2f, 3)}},
        {3, 0.5f, {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(2, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, 0.5f, 0)}},
    };
    // Four places are taken, the last is given back and a fifth is asked for, so the fifth must
    // equal the fourth. With three columns and 0.5 spacing that is x = 0, 1, 2 on the ground, then
    // (0, 0.5, 0) twice.
    for (const Case& c : cases) {
        auto* s = GameObject::create("stacker")->addComponent<Stacker>();
        s->i.assign(static_cast<std::size_t>(c.columns), 0);
        for (int k = 0; k < c.columns; ++k) {
            GameObject* place = GameObject::create("place");
            place->transform().setPosition(c.columns == 1 ? Vec3(1, 2, 3)
                                                          : Vec3(static_cast<float>(k), 0, 0));
            place->transform().setEulerAngles(Vec3(40, 10, 70));  // up is world up, whatever the place's turn
            s->_place.emplace_back(&place->transform());
        }
        std::vector<Vec3> got;
        for (int n = 0; n < 4; ++n)
            got.push_back(s->GetStackPos(c.spacing));
        s->backStackpose();
        got.push_back(s->GetStackPos(c.spacing));
        ASSERT_EQ(got.size(), c.places.size());
        for (std::size_t n = 0; n < got.size(); ++n)
            expectNear(got[n], c.places[n]);
        // Four places are in use here, yet after a reset the next one handed out is the first
        // again.
        s->ResetPos();
        expectNear(s->GetStackPos(c.spacing), c.places[0]);
    }
}

// Runs each case in the game scene with the stack and the pools live. The cases watch two things:
// how often a landing was announced, and how many carriers are out of the pool before and after a
// flight.
struct Carrier : ::testing::Test, test::CarryScene {
    int shop = 0, juiceMaker = 0;
    void SetUp() override {
        launch();
        t->run(0.2);  // the stack gives back the carrier it takes when it starts
        EXPECT_EQ(out(), 0u);
        // Joined only after the scene has settled, so the counts hold just what the test's own
        // flights cause.
        StackController::OnReachedShop.join(nullptr, "count", [this](int) { ++shop; });
        StackController::OnReachedJuiceMaker.join(nullptr, "count", [this](int) { ++juiceMaker; });
    }
    // Carriers are reused from the pool, so the flag is set on every take instead of relying on
    // the last flight's value. With true the landing hides the item and counts for the shop; with
    // false it does neither.
    MoverViaSpline* take(bool delivery) {
        auto* c = eng::ObjectPool::current().take<MoverViaSpline>(content::carrierPrefab(), Vec3(0.0f),
                                                                  eng::math::identity());
        c->_isDeactive = delivery;
        return c;
    }
    // Counts carriers only; bottles come from another prefab and do not change the number.
    std::size_t out() const { return eng::ObjectPool::current().inUse(content::carrierPrefab()); }
    GameObject* bottle(int level, Vec3 at) {
        GameObject* b = eng::ObjectPool::current().take(content::bottlePrefab(), at, eng::math::identity());
        b->getComponent<BottleLevel>()->SetLvl(level);
        return b;
    }
    // The path has to be laid before the flight starts. It begins where the item is at this
    // moment, so the item must already be in position.
    void fly(MoverViaSpline& c, GameObject& item, Vec3 to) {
        c.GetPath(&item, to);
        c.MoveSpline(&item);
    }
};

TEST_F(Carrier, TheMiddleHandleRisesHalfAMetreOverTheHigherEnd) {
    struct Case {
        Vec3 item, target, player, middle;
    } cases[] = {
        {Vec3(0, 1, 0), Vec3(4, 3, 8), Vec3(2, 0, 0), Vec3(1, 3.5f, 4)},
        {Vec3(0, 5, 0), Vec3(6, 1, 4), Vec3(-2, 0, 0), Vec3(-1, 5.5f, 2)},  // target below the item
    };
    for (const Case& c : cases) {
        // The expected middle handle depends on where the player stands, so the player is placed
        // before the path is made.
        test::player().TransformPlayer().setPosition(c.player);
        GameObject* item = GameObject::create("item");
        item->transform().setPosition(c.item);
        MoverViaSpline* carrier = take(false);
        carrier->GetPath(item, c.target);
        expectNear(carrier->_node[0]->position(), c.item);
        // In the first case y is the higher end plus a half, 3 + 0.5 = 3.5, and z is halfway from
        // 0 to 8. The x is halfway between the item and the player, (0 + 2) / 2 = 1, not halfway
        // to the target, which would be 2.
        expectNear(carrier->_node[1]->position(), c.middle);
        expectNear(carrier->_node[2]->position(), c.target);
        // The path runs through the three handles, from the item to the target.
        const eng::SplineContainer& path = *carrier->_splineContainer.get();
        expectNear(path.evaluatePosition(0.0f), c.item);
        expectNear(path.evaluatePosition(1.0f), c.target);
    }
}

TEST_F(Carrier, ADeliveryHidesItsItemAndBooksItOnceAFlightOntoTheStackBooksNothing) {
    GameObject* sold = bottle(2, Vec3(0, 1, 70));
    GameObject* stacked = bottle(1, Vec3(0, 1, 70));
    const std::size_t before = out();
    fly(*take(true), *sold, Vec3(0, 1, 74));
    fly(*take(false), *stacked, test::stack().BasePositioin()->position());
    EXPECT_EQ(out(), before + 2);
    t->run(0.5);  // 0.35 s of flight, then the landing
    // Both flights have landed by now, but only the delivery is counted.
    EXPECT_EQ(shop, 1);
    EXPECT_FALSE(sold->activeSelf());
    EXPECT_TRUE(stacked->activeInHierarchy());
    EXPECT_EQ(stacked->transform().parent(), test::stack().BasePositioin());
    EXPECT_EQ(out(), before);
    // Another second with no flight under way, to show that the landing is not booked again later.
    t->run(1.0);
    EXPECT_EQ(shop, 1);
}

TEST_F(Carrier, ACarrierWhoseItemIsDestroyedGoesBackToThePool) {
    const std::size_t before = out();
    GameObject* item = bottle(1, Vec3(0, 1, 70));
    fly(*take(true), *item, Vec3(0, 1, 80));
    t->run(0.1);
    // About 0.1 s into a 0.35 s flight, so the item vanishes in mid-air and the carrier has to
    // give up by itself, booking nothing.
    eng::destroy(item);
    t->step(2);
    EXPECT_EQ(out(), before);
    EXPECT_EQ(shop, 0);
}

TEST_F(Carrier, AStalledFlightLandsABoundedTimeAfterItShouldHaveEnded) {
    const std::size_t before = out();
    GameObject* item = bottle(3, Vec3(0, 1, 70));
    MoverViaSpline* c = take(true);
    fly(*c, *item, Vec3(0, 1, 80));
    t->run(0.1);
    // The animation that moves the item sits on the item, not on the carrier, so switching it off
    // leaves the carrier waiting for an end that never comes.
    item->getComponent<eng::SplineAnimate>()->setEnabled(false);  // something stops the path
    eng::LogCapture logs;
    t->run(0.6);  // 0.7 s in: past the flight, inside the grace
    EXPECT_EQ(out(), before + 1);
    EXPECT_EQ(shop, 0);
    // Now 1.0 s in, beyond the limit of 0.85 s. The landing is forced: the item is put on its
    // target, the sale is booked as usual and the log says so once.
    t->run(0.3);  // past 0.35 + 0.5 s
    EXPECT_EQ(out(), before);
    EXPECT_EQ(shop, 1);
    EXPECT_FALSE(item->activeSelf());
    expectNear(item->transform().position(), Vec3(0, 1, 80));
    EXPECT_EQ(logs.count("did not reach the end of its flight"), 1);
}

TEST_F(Carrier, AnItemTakenOverByAnotherCarrierIsLeftToIt) {
    const std::size_t before = out();
    GameObject* item = bottle(2, Vec3(0, 1, 70));
    fly(*take(false), *item, Vec3(0, 1, 72));
    t->run(0.1);
    MoverViaSpline* second = take(true);
    // The second path starts from wherever the first flight has brought the item.
    fly(*second, *item, Vec3(3, 1, 76));
    t->step(2);
    EXPECT_EQ(out(), before + 1);  // the first stepped aside
    t->run(0.5);
    EXPECT_EQ(out(), before);
    // The one booking is the second carrier's, the only delivery of the two, and its rule also
    // decides that the item ends up hidden.
    EXPECT_EQ(shop, 1);
    EXPECT_FALSE(item->activeSelf());
}

}  // namespace
