// Knot splines and the path animator: evaluation by length, smooth tangents, the container's
// space, and an animated run frame by frame.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/scene/World.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineAnimate.h"
#include "platform/spline/SplineContainer.h"
#include "platform/spline/SplineSystem.h"
#include "platform/tween/Ease.h"
#include "support/Near.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

using test::expectNear;

// The carrier's shape: up from the start, over a raised middle, down to the end.
Spline arch() {
    Spline s;
    s.add(BezierKnot(Vec3(0, 1, 0)));
    s.add(BezierKnot(Vec3(1, 3.5f, 4)));
    s.add(BezierKnot(Vec3(4, 3, 8)));
    return s;
}

TEST(Spline, EndsAreTheFirstAndLastKnotsAndTheCurvePassesEveryKnot) {
    for (TangentMode mode : {TangentMode::AutoSmooth, TangentMode::Broken}) {
        Spline s;
        for (Vec3 p : {Vec3(0, 1, 0), Vec3(1, 3.5f, 4), Vec3(4, 3, 8)})
            s.add(BezierKnot(p), mode);
        expectNear(s.evaluatePosition(0.0f), Vec3(0, 1, 0), 0.0f);
        expectNear(s.evaluatePosition(1.0f), Vec3(4, 3, 8), 0.0f);
        expectNear(s.segmentPoint(0, 1.0f), Vec3(1, 3.5f, 4));
        // Out of range and NaN read as the nearest end.
        expectNear(s.evaluatePosition(-2.0f), Vec3(0, 1, 0), 0.0f);
        expectNear(s.evaluatePosition(7.0f), Vec3(4, 3, 8), 0.0f);
        expectNear(s.evaluatePosition(std::nanf("")), Vec3(0, 1, 0), 0.0f);
    }
}

TEST(Spline, EqualStepsOfTCoverEqualDistances) {
    // Two segments of very different lengths, one of them bent hard: a parameter walk would
    // crawl on one and race on the other; by length every step is the same. Each step's arc is
    // measured in fine chords.
    Spline s;
    s.add(BezierKnot(Vec3(0, 0, 0)));
    s.add(BezierKnot(Vec3(1, 1, 0)));
    s.add(BezierKnot(Vec3(9, 0, 3)));
    const int steps = 40, fine = 25;
    const float expected = s.length() / steps;
    for (int i = 0; i < steps; ++i) {
        float arc = 0.0f;
        Vec3 last = s.evaluatePosition(static_cast<float>(i) / steps);
        for (int k = 1; k <= fine; ++k) {
            Vec3 p = s.evaluatePosition((static_cast<float>(i) + static_cast<float>(k) / fine) / steps);
            arc += glm::length(p - last);
            last = p;
        }
        EXPECT_NEAR(arc, expected, expected * 0.01f) << "step " << i;
    }
}

TEST(Spline, BrokenZeroTangentsAreStraightLegsAndTheLengthIsTheirSum) {
    Spline s;
    s.add(BezierKnot(Vec3(0, 0, 0)), TangentMode::Broken);
    s.add(BezierKnot(Vec3(3, 0, 0)), TangentMode::Broken);
    s.add(BezierKnot(Vec3(3, 4, 0)), TangentMode::Broken);
    EXPECT_NEAR(s.length(), 7.0f, 1e-4f);
    expectNear(s.evaluatePosition(1.5f / 7.0f), Vec3(1.5f, 0, 0), 2e-3f);
    expectNear(s.evaluatePosition(5.0f / 7.0f), Vec3(3, 2, 0), 2e-3f);
    expectNear(s.evaluateTangent(0.2f), Vec3(1, 0, 0));
    expectNear(s.evaluateTangent(0.9f), Vec3(0, 1, 0));
}

TEST(Spline, SmoothTangentsFollowTheNeighboursAndMoveWithThem) {
    Spline s = arch();
    // Middle: a sixth of the way from the first knot to the last; ends: a third toward the
    // neighbour, the other side mirrored.
    expectNear(s.knot(1).tangentOut, (Vec3(4, 3, 8) - Vec3(0, 1, 0)) / 6.0f);
    expectNear(s.knot(1).tangentIn, -(Vec3(4, 3, 8) - Vec3(0, 1, 0)) / 6.0f);
    expectNear(s.knot(0).tangentOut, (Vec3(1, 3.5f, 4) - Vec3(0, 1, 0)) / 3.0f);
    expectNear(s.knot(2).tangentIn, (Vec3(1, 3.5f, 4) - Vec3(4, 3, 8)) / 3.0f);
    // The curve leaves the middle knot along its tangent, without a corner.
    const Vec3 before = s.segmentPoint(0, 0.999f), after = s.segmentPoint(1, 0.001f);
    expectNear(glm::normalize(after - before), glm::normalize(s.knot(1).tangentOut), 2e-2f);
    const std::uint32_t v = s.version();
    s.setKnot(2, BezierKnot(Vec3(0, 1, 8)));
    EXPECT_GT(s.version(), v);
    expectNear(s.knot(1).tangentOut, (Vec3(0, 1, 8) - Vec3(0, 1, 0)) / 6.0f);
    // A knot kept Broken keeps its own tangents.
    s.setTangentMode(1, TangentMode::Broken);
    s.setKnot(1, BezierKnot(Vec3(0, 2, 4), Vec3(0, 0, -1), Vec3(0, 0, 1)));
    expectNear(s.knot(1).tangentOut, Vec3(0, 0, 1));
}

TEST(Spline, RotationsBlendAlongEachSegment) {
    Spline s;
    s.add(BezierKnot(Vec3(0, 0, 0), Vec3(0.0f), Vec3(0.0f), math::euler(0, 0, 0)), TangentMode::Broken);
    s.add(BezierKnot(Vec3(0, 0, 2), Vec3(0.0f), Vec3(0.0f), math::euler(0, 90, 0)), TangentMode::Broken);
    const Quat half = s.evaluateRotation(0.5f);
    EXPECT_NEAR(math::toEuler(half).y, 45.0f, 0.5f);
    EXPECT_NEAR(std::abs(glm::dot(s.evaluateRotation(1.0f), math::euler(0, 90, 0))), 1.0f, 1e-5f);
}

TEST(Spline, DegenerateSplinesAreQuiet) {
    Spline empty;
    EXPECT_EQ(empty.length(), 0.0f);
    expectNear(empty.evaluatePosition(0.5f), Vec3(0.0f), 0.0f);
    expectNear(empty.evaluateTangent(0.5f), Vec3(0, 0, 1), 0.0f);
    Spline one;
    one.add(BezierKnot(Vec3(2, 3, 4)));
    expectNear(one.evaluatePosition(0.7f), Vec3(2, 3, 4), 0.0f);
    Spline same;  // every knot on one spot
    same.add(BezierKnot(Vec3(1, 1, 1)));
    same.add(BezierKnot(Vec3(1, 1, 1)));
    expectNear(same.evaluatePosition(0.5f), Vec3(1, 1, 1), 0.0f);
    same.removeAt(0);
    EXPECT_EQ(same.count(), 1);
    EXPECT_THROW(same.knot(3), std::out_of_range);
}

struct PathFixture : ::testing::Test {
    test::TestEngine t{false};
    GameObject* holder = nullptr;
    SplineContainer* path = nullptr;
    GameObject* item = nullptr;
    SplineAnimate* anim = nullptr;
    int landed = 0;
    void SetUp() override {
        t.start();
        holder = GameObject::create("holder");
        path = holder->addComponent<SplineContainer>();
        for (Vec3 p : {Vec3(0, 0, 0), Vec3(0, 0, 3), Vec3(0, 0, 6)})
            path->spline().add(BezierKnot(p), TangentMode::Broken);
        item = GameObject::create("item");
        anim = item->addComponent<SplineAnimate>();
        anim->setContainer(path);
        anim->completed().join(nullptr, "landed", [this] { ++landed; });
    }
    float z() const { return item->transform().position().z; }
};

TEST_F(PathFixture, ARunTakesItsDurationFollowsItsEaseAndReportsTheEndOnce) {
    // The carriers' run: 0.35 s, ease in-out, which at 60 frames a second is 21 frames.
    anim->setDuration(0.35f);
    anim->setEase(Ease::InOutQuad);
    anim->restart(true);
    EXPECT_EQ(z(), 0.0f);
    EXPECT_EQ(SplineSystem::current().count(), 1u);
    float last = 0.0f, firstStep = 0.0f, middleStep = 0.0f;
    for (int frame = 1; frame <= 21; ++frame) {
        t.step();
        const float step = z() - last;
        if (frame == 1) firstStep = step;
        if (frame == 11) middleStep = step;
        EXPECT_GE(step, 0.0f);
        EXPECT_EQ(landed, frame == 21 ? 1 : 0) << "frame " << frame;
        last = z();
    }
    // Slow out of the start, fast in the middle; exactly on the end.
    EXPECT_LT(firstStep * 5.0f, middleStep);
    EXPECT_FLOAT_EQ(z(), 6.0f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(SplineSystem::current().count(), 0u);
    t.step(10);
    EXPECT_EQ(landed, 1);
    // A restart runs again and reports again.
    anim->restart(true);
    EXPECT_EQ(z(), 0.0f);
    t.step(21);
    EXPECT_EQ(landed, 2);
}

TEST_F(PathFixture, RestartWithoutAutoplayWaitsForPlayAndPauseHolds) {
    anim->setDuration(1.0f);
    item->transform().setPosition(Vec3(5, 5, 5));
    anim->restart(false);
    expectNear(item->transform().position(), Vec3(0, 0, 0), 0.0f);
    t.step(30);
    EXPECT_EQ(z(), 0.0f);
    anim->play();
    t.step(30);
    EXPECT_NEAR(z(), 3.0f, 1e-3f);
    anim->pause();
    t.step(30);
    EXPECT_NEAR(z(), 3.0f, 1e-3f);
    EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-4f);
    anim->setNormalizedTime(0.25f);
    EXPECT_NEAR(z(), 1.5f, 1e-3f);
}

TEST_F(PathFixture, DisabledOrInactiveItHoldsAndGoesOnWhenBack) {
    anim->setDuration(1.0f);
    anim->restart(true);
    t.step(15);
    const float held = z();
    anim->setEnabled(false);
    t.step(15);
    EXPECT_EQ(z(), held);
    anim->setEnabled(true);
    item->setActive(false);
    t.step(15);
    EXPECT_EQ(z(), held);
    item->setActive(true);
    t.step(45);
    EXPECT_FLOAT_EQ(z(), 6.0f);
    EXPECT_EQ(landed, 1);
}

TEST_F(PathFixture, TheContainersSpaceCarriesThePathAlong) {
    // A path under a moving parent: the item follows the parent's motion as well as the path.
    GameObject* mover = GameObject::create("mover");
    holder->transform().setParent(&mover->transform(), false);
    anim->setDuration(1.0f);
    anim->restart(true);
    t.step(30);
    mover->transform().setPosition(Vec3(10, 0, 0));
    mover->transform().setEulerAngles(Vec3(0, 90, 0));  // the path's +z is now world +x
    t.step(1);
    const Vec3 p = item->transform().position();
    EXPECT_NEAR(p.x, 10.0f + 3.1f, 0.02f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    t.step(40);
    expectNear(item->transform().position(), Vec3(16, 0, 0), 1e-3f);
    // The container's rotation turns the knots' rotations when the animator aligns to them.
    anim->setAlignment(SplineAnimate::Alignment::SplineElement);
    anim->setNormalizedTime(1.0f);
    EXPECT_NEAR(math::toEuler(item->transform().rotation()).y, 90.0f, 0.01f);
}

TEST_F(PathFixture, AMissingPathStopsTheRunWithOneWarningAndZeroDurationLandsAtOnce) {
    anim->setDuration(-3.0f);
    EXPECT_EQ(anim->duration(), 0.0f);
    anim->setDuration(std::nanf(""));
    EXPECT_EQ(anim->duration(), 0.0f);
    anim->restart(true);
    t.step();
    EXPECT_FLOAT_EQ(z(), 6.0f);
    EXPECT_EQ(landed, 1);

    anim->setDuration(1.0f);
    anim->restart(true);
    destroy(holder);
    LogCapture logs;
    t.step(5);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(logs.count("no spline to follow"), 1);
    EXPECT_EQ(landed, 1);
}

TEST_F(PathFixture, ADestroyedItemLeavesTheSystemAndAListenerThatThrowsCostsOnlyItself) {
    anim->setDuration(0.1f);
    anim->completed().join(nullptr, "throws", [] { throw std::runtime_error("boom"); });
    anim->restart(true);
    LogCapture logs;
    t.step(6);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(logs.contains("boom"));
    anim->restart(true);
    destroy(item);
    t.step(3);
    EXPECT_EQ(SplineSystem::current().count(), 0u);
}

}  // namespace
