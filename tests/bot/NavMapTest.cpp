// The autopilot's map: boxes seen from above, sight lines that keep the player's clearance, the
// shortest way over waypoints round what is in the way, and free goal points inside a trigger.
#include <gtest/gtest.h>

#include "bot/GroundBox.h"
#include "bot/NavMap.h"

using bot::GroundBox;
using bot::NavMap;
using eng::Vec2;

namespace {

void expectNear(Vec2 a, Vec2 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(GroundBox, SegmentsThatCrossTouchOrMissAnAlignedBox) {
    const GroundBox box = GroundBox::aligned(Vec2(-1, -1), Vec2(1, 1));
    struct Case {
        Vec2 a, b;
        bool hits;
    };
    const Case cases[] = {
        {{-3, 0}, {3, 0}, true},       // straight through
        {{-3, 2}, {3, 2}, false},      // above it
        {{-3, -3}, {3, 3}, true},      // through a corner to corner
        {{-3, 0}, {-1.5f, 0}, false},  // stops short
        {{0, 0}, {0.5f, 0.5f}, true},  // wholly inside
        {{2, 0}, {2, 0}, false},       // a point outside
        {{-3, 1}, {3, 1}, true},       // along an edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(box.hitBy(c.a, c.b), c.hits) << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
}

TEST(GroundBox, ATurnedBoxFollowsTheEngineYaw) {
    // A 4 x 0.2 plank turned 90 degrees runs along z (a positive yaw turns +x toward -z).
    const GroundBox plank = GroundBox::turned(Vec2(0, 0), Vec2(4.0f, 0.2f), 90.0f);
    expectNear(plank.axisU, Vec2(0, -1));
    EXPECT_TRUE(plank.contains(Vec2(0, 1.9f)));
    EXPECT_FALSE(plank.contains(Vec2(1.9f, 0)));
    EXPECT_TRUE(plank.hitBy(Vec2(-1, 1), Vec2(1, 1)));
    expectNear(plank.nearestPoint(Vec2(3, 5)), Vec2(0.1f, 2.0f));
    expectNear(plank.grown(0.5f).half, Vec2(2.5f, 0.6f));
}

// A wall from x -3 to 3 at z 0, waypoints round both its ends; the right end is nearer.
NavMap wallMap() {
    NavMap map(0.5f);
    map.setObstacles({GroundBox::aligned(Vec2(-3, -0.2f), Vec2(3, 0.2f))});
    map.setWaypoints({{-4, -1}, {-4, 1}, {4.5f, -1}, {4.5f, 1}, {0, 0.3f}});
    return map;
}

TEST(NavMap, GoesStraightWhenTheGoalIsInSightAndRoundTheWallWhenNot) {
    const NavMap map = wallMap();
    EXPECT_EQ(map.waypoints().size(), 4u) << "the waypoint inside the wall's clearance is dropped";
    const auto direct = map.route(Vec2(-2, -3), Vec2(2, -3));
    ASSERT_EQ(direct.size(), 1u);
    expectNear(direct[0], Vec2(2, -3));

    const auto round = map.route(Vec2(2, -3), Vec2(2, 3));
    ASSERT_EQ(round.size(), 3u) << "two corners of the wall's right end, then the goal";
    expectNear(round[0], Vec2(4.5f, -1));
    expectNear(round[1], Vec2(4.5f, 1));
    expectNear(round[2], Vec2(2, 3));
    expectNear(map.nextStep(Vec2(2, -3), Vec2(2, 3)), Vec2(4.5f, -1));

    const auto left = map.route(Vec2(-2.5f, -3), Vec2(-2.5f, 3));
    ASSERT_EQ(left.size(), 3u);
    expectNear(left[0], Vec2(-4, -1));  // from the left the left end is nearer
}

TEST(NavMap, WithNoWayTheGoalItselfIsTheBestGuess) {
    NavMap map(0.5f);
    map.setObstacles({GroundBox::aligned(Vec2(-3, -0.2f), Vec2(3, 0.2f))});  // no waypoints at all
    EXPECT_TRUE(map.route(Vec2(0, -2), Vec2(0, 2)).empty());
    expectNear(map.nextStep(Vec2(0, -2), Vec2(0, 2)), Vec2(0, 2));
}

TEST(NavMap, APlayerPressedAgainstTheWallMayLeaveButNotWalkThroughIt) {
    const NavMap map = wallMap();
    const Vec2 pressed(0, -0.45f);  // within the clearance of the wall's face
    EXPECT_FALSE(map.isFree(pressed));
    EXPECT_TRUE(map.isClear(pressed, Vec2(0, -3))) << "straight away from the wall";
    EXPECT_TRUE(map.isClear(pressed, Vec2(2, -0.45f))) << "along the wall";
    EXPECT_FALSE(map.isClear(pressed, Vec2(0, 3))) << "through it";
    EXPECT_FALSE(map.isClear(pressed, Vec2(2, 0.1f))) << "slantwise into it";
    const auto way = map.route(pressed, Vec2(0, 3));
    ASSERT_FALSE(way.empty());
    EXPECT_EQ(way.size(), 3u) << "round an end";
}

TEST(NavMap, TheFreePointOfATriggerNearestItsMiddle) {
    NavMap map(0.5f);
    // An anvil in the middle of a 5 x 5 trigger.
    map.setObstacles({GroundBox::aligned(Vec2(-0.7f, -0.6f), Vec2(0.7f, 0.6f))});
    const GroundBox trigger = GroundBox::aligned(Vec2(-2.5f, -2.5f), Vec2(2.5f, 2.5f));
    const auto goal = map.freePointIn(trigger, 0.5f, trigger.centre);
    ASSERT_TRUE(goal);
    EXPECT_TRUE(map.isFree(*goal));
    EXPECT_TRUE(trigger.grown(-0.5f).contains(*goal));
    EXPECT_NEAR(glm::length(*goal), 1.25f, 1e-4f) << "the first grid point clear of the anvil";

    // A trigger wholly taken by a solid has no free point.
    const GroundBox small = GroundBox::aligned(Vec2(-0.5f), Vec2(0.5f));
    EXPECT_FALSE(map.freePointIn(small, 0.1f, small.centre));
}

}  // namespace
