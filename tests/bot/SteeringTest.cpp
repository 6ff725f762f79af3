// The autopilot's hand on the stick: a direction on the ground as the two axes the camera's view
// gives, and the sidestep when the player gets nowhere.
#include <gtest/gtest.h>

#include <cmath>

#include "bot/Steering.h"

using bot::Steering;
using eng::Vec2;

namespace {

// One frame at 60 a second, so the loops of 240 and 600 frames below stand for 4 and 10 seconds.
constexpr float kDt = 1.0f / 60.0f;

TEST(Steering, AxesForADirectionAsTheCameraSeesIt) {
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* what;
        Vec2 direction, right, forward;
        float strength;
        Vec2 axes;
    };
    // The direction's length does not matter, only the strength sizes the answer: (3, 0) at 0.5
    // gives (0.5, 0). Each axis is the share of the direction along the camera's right or forward,
    // so with right at (0, -1) north gives x = 0 * 0 + 1 * -1 = -1.
    const Case cases[] = {
        {"north, camera behind", {0, 5}, {1, 0}, {0, 1}, 1.0f, {0, 1}},
        {"east at half strength", {3, 0}, {1, 0}, {0, 1}, 0.5f, {0.5f, 0}},
        {"a pitched camera's short forward changes nothing", {0, 1}, {1, 0}, {0, 0.4f}, 1.0f, {0, 1}},
        {"camera turned to look east: north is to the left", {0, 1}, {0, -1}, {1, 0}, 1.0f, {-1, 0}},
        {"north-east, camera behind", {1, 1}, {1, 0}, {0, 1}, 1.0f, {s, s}},
        {"no direction, no stick", {0, 0}, {1, 0}, {0, 1}, 1.0f, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 a = Steering::axesFor(c.direction, c.right, c.forward, c.strength);
        EXPECT_NEAR(a.x, c.axes.x, 1e-4f) << c.what;
        EXPECT_NEAR(a.y, c.axes.y, 1e-4f) << c.what;
    }
}

TEST(Steering, NeverHoldsTheStickWhereThePlayerSeesItCentred) {
    // South-east is horizontal = -vertical, which the player reads as a stick at rest.
    const Vec2 a = Steering::axesFor(Vec2(1, -1), Vec2(1, 0), Vec2(0, 1));
    // Exact south-east is (0.707, -0.707), whose sum is 0, so the answer must be turned slightly
    // off it while keeping its full length.
    EXPECT_GT(std::abs(a.x + a.y), 1e-3f);
    EXPECT_NEAR(glm::length(a), 1.0f, 1e-4f);
    const float off = std::acos(glm::dot(a, glm::normalize(Vec2(1, -1)))) * eng::math::kRad2Deg;
    EXPECT_LT(off, 3.0f) << "still south-east, within a couple of degrees";
}

TEST(Steering, WalksAsAskedWhileThePlayerGetsSomewhere) {
    Steering steer;
    Vec2 at(0.0f);
    for (int f = 0; f < 240; ++f) {
        const Vec2 way = steer.update(at, Vec2(0, 1), true, kDt);
        EXPECT_EQ(way, Vec2(0, 1));
        at.y += 0.1f;
    }
    EXPECT_EQ(steer.sidesteps(), 0);
}

TEST(Steering, StuckForAWhileItStepsAsideThenTheOtherWayNextTime) {
    Steering steer;
    const Vec2 wall(0, 1);
    // Frames of asking for the wall until the steering answers otherwise, and that answer.
    auto untilItTurns = [&](Vec2& answer) {
        // Counting from 1 makes the result the number of updates made, the one that turned
        // included; -1 means none turned within 10 seconds.
        for (int f = 1; f <= 600; ++f)
            if ((answer = steer.update(Vec2(0.0f), wall, true, kDt)) != wall) return f;
        return -1;
    };
    Vec2 side;
    const int first = untilItTurns(side);
    EXPECT_NEAR(static_cast<float>(first) * kDt, steer.stuckTime, 3 * kDt);
    EXPECT_LT(side.x, -0.8f) << "to the left of north first";
    EXPECT_LT(side.y, 0.0f) << "and a little back";
    EXPECT_TRUE(steer.sidestepping());
    EXPECT_EQ(steer.sidesteps(), 1);

    // Starts at 1 because untilItTurns already used up the first frame of the sidestep.
    int sidestepFrames = 1;
    while (steer.update(Vec2(0.0f), wall, true, kDt) != wall)
        ++sidestepFrames;
    EXPECT_NEAR(static_cast<float>(sidestepFrames) * kDt, steer.sidestepTime, 3 * kDt);
    EXPECT_FALSE(steer.sidestepping());

    // The position is still the same, so a whole new wait runs first; above 0 rules out the -1 for
    // no turn.
    EXPECT_GT(untilItTurns(side), 0);
    EXPECT_GT(side.x, 0.8f) << "to the right the second time";
    EXPECT_EQ(steer.sidesteps(), 2);
    // The second sidestep has only just begun, so this also shows that a reset ends one under way.
    steer.reset();
    EXPECT_EQ(steer.sidesteps(), 0);
    EXPECT_FALSE(steer.sidestepping());
}

TEST(Steering, APlayerHeldStillByTheGameIsNotStuck) {
    Steering steer;
    // As many frames as the stuck player above is given to turn, but with the third argument
    // false.
    for (int f = 0; f < 600; ++f)
        EXPECT_EQ(steer.update(Vec2(0.0f), Vec2(1, 0), false, kDt), Vec2(1, 0));
    EXPECT_EQ(steer.sidesteps(), 0);
}

}  // namespace
