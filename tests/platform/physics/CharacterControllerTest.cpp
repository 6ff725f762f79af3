// The character controller against walls: it slides, stops, and never gets through.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace physics_test;

namespace {

constexpr float kRadius = 0.4f;
constexpr float kWallZ = 5.0f;
constexpr float kHalfThickness = 0.05f;
// The farthest the controller's centre may get toward the fence.
constexpr float kLimitZ = kWallZ - kHalfThickness - kRadius;

class PhysicsController : public ::testing::Test {
protected:
    void SetUp() override { t.start(); }

    // A fence of thin boxes, 2 m each, along x at z = 5, from x = -30 to 30.
    void buildFence() {
        for (int i = 0; i < 30; ++i) {
            GameObject* post = object("fence", Vec3(-29.0f + 2.0f * float(i), 1.0f, kWallZ));
            addBox(post, Vec3(2.0f, 2.0f, 2 * kHalfThickness));
        }
    }
    CharacterController* makePlayer(const Vec3& feet) {
        GameObject* p = object("player", feet);
        return addController(p);
    }
    static Vec3 centre(CharacterController* cc) { return cc->worldCenter(); }

    test::TestEngine t{false};
};

TEST_F(PhysicsController, DiagonalWalkIntoTheFenceSlidesAlongIt) {
    buildFence();
    CharacterController* cc = makePlayer(Vec3(0));
    const Vec3 dir = glm::normalize(Vec3(1, 0, 1));
    const float speed = 5.0f;
    float maxZ = -1e9f;
    for (int i = 0; i < 240; ++i) {  // 4 s
        cc->move(dir * speed * float(test::TestEngine::kDt));
        maxZ = std::max(maxZ, centre(cc).z);
        t.step();
    }
    EXPECT_LE(maxZ, kLimitZ + 1e-4f);
    EXPECT_GT(centre(cc).z, kLimitZ - cc->skinWidth() - 0.02f);  // pressed against it
    // Along the wall it keeps the sideways part of its speed: 4 s x 5 m/s x cos 45 = 14.1 m.
    EXPECT_NEAR(centre(cc).x, 14.1f, 0.3f);
    EXPECT_NEAR(centre(cc).y, 0.9f, 1e-4f);
    EXPECT_TRUE(cc->collisionFlags() & CollisionSides);
}

TEST_F(PhysicsController, HugeMovesStopAtTheWall) {
    buildFence();
    struct Case {
        Vec3 delta;
        float expectX;  // where the slide along the wall should end
    };
    const Case cases[] = {
        {Vec3(0, 0, 100), 0.0f},
        {Vec3(0, 0, 1e4f), 0.0f},
        {Vec3(3, 0, 100), 3.0f},      // stops, then slides the sideways part
        {Vec3(0.3f, 0, 5.6f), 0.3f},  // just past the wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << "," << c.delta.z);
        CharacterController* cc = makePlayer(Vec3(0));
        std::uint32_t flags = cc->move(c.delta);
        EXPECT_TRUE(flags & CollisionSides);
        EXPECT_LE(centre(cc).z, kLimitZ);
        EXPECT_GE(centre(cc).z, kLimitZ - cc->skinWidth() - 0.02f);
        EXPECT_NEAR(centre(cc).x, c.expectX, 0.02f);
        destroy(&cc->gameObject());
        t.step();
    }
}

TEST_F(PhysicsController, ManySmallMovesNeverPassTheWall) {
    buildFence();
    for (float step : {0.001f, 0.013f, 0.05f, 0.4f}) {
        SCOPED_TRACE(step);
        CharacterController* cc = makePlayer(Vec3(1.0f, 0, 0));  // a seam between posts at x = 0 and 2
        for (int i = 0; i < 400; ++i) {
            cc->move(Vec3(0, 0, step));
            ASSERT_LE(centre(cc).z, kLimitZ + 1e-4f) << "move " << i;
            if (i % 7 == 0) t.step();
        }
        if (step * 400 > kLimitZ) {
            EXPECT_GT(centre(cc).z, kLimitZ - cc->skinWidth() - 0.02f);
        }
        destroy(&cc->gameObject());
        t.step();
    }
}

// A closed pen of thin walls, turned and scaled through its parent; random moves of every size
// (some far larger than the pen) must all end inside it.
TEST_F(PhysicsController, RandomMovesStayInsideATurnedPen) {
    GameObject* pen = object("pen", Vec3(3, 0, -2));
    pen->transform().setRotation(math::euler(0, 30, 0));
    pen->transform().setLocalScale(Vec3(2, 1, 2));  // 10 x 10 m inside, walls 0.1 m thick
    const float half = 2.5f;
    for (int side = 0; side < 4; ++side) {
        GameObject* wall = object("wall", Vec3(0), &pen->transform());
        bool alongX = side < 2;
        float sign = side % 2 ? -1.0f : 1.0f;
        wall->transform().setLocalPosition(alongX ? Vec3(0, 1, sign * half) : Vec3(sign * half, 1, 0));
        addBox(wall, alongX ? Vec3(2 * half + 0.05f, 2, 0.05f) : Vec3(0.05f, 2, 2 * half + 0.05f));
    }
    CharacterController* cc = makePlayer(pen->transform().position());
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * math::kPi);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Inside limit in the pen's local units: half width minus half thickness minus radius.
    const float limitLocal = half - 0.025f - kRadius / 2.0f;
    for (int i = 0; i < 1500; ++i) {
        float a = angle(rng);
        float u = unit(rng);
        float len = u < 0.6f ? u * 0.2f : (u < 0.95f ? u * 3.0f : u * 80.0f);
        cc->move(Vec3(std::sin(a), 0, std::cos(a)) * len);
        Vec3 local = pen->transform().inverseTransformPoint(centre(cc));
        ASSERT_LT(std::fabs(local.x), limitLocal + 1e-3f) << "move " << i;
        ASSERT_LT(std::fabs(local.z), limitLocal + 1e-3f) << "move " << i;
        if (i % 10 == 0) t.step();
    }
}

TEST_F(PhysicsController, IgnoresTriggersAndItsOwnCollidersAndStandsOnTheGround) {
    GameObject* area = object("area", Vec3(0, 1, 3));
    addBox(area, Vec3(4, 2, 2), true);
    GameObject* ground = object("ground", Vec3(0, -0.5f, 0));
    addBox(ground, Vec3(50, 1, 50));
    CharacterController* cc = makePlayer(Vec3(0));
    GameObject* hammer = object("hammer", Vec3(0, 1, 0.8f), &cc->transform());
    addBox(hammer, Vec3(0.5f), false);  // a solid part of the player itself
    cc->move(Vec3(0, 0, 6));
    EXPECT_NEAR(centre(cc).z, 6.0f, 1e-4f);  // straight through the trigger
    EXPECT_EQ(cc->collisionFlags(), CollisionNone);
    EXPECT_FALSE(cc->isGrounded());
    cc->move(Vec3(0, -1, 0));
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_GE(centre(cc).y, 0.9f);  // the capsule's bottom never goes below the ground's top
    EXPECT_LE(centre(cc).y, 0.9f + cc->skinWidth() + 1e-3f);
    // Walking along the ground is not blocked by it.
    Vec3 before = centre(cc);
    cc->move(Vec3(2, 0, 0));
    EXPECT_NEAR(centre(cc).x, before.x + 2.0f, 1e-4f);
}

TEST_F(PhysicsController, PushedOutOfWhatWasPutOntoIt) {
    CharacterController* cc = makePlayer(Vec3(0));
    // A box put so that it overlaps the capsule's +x side by 0.1.
    GameObject* crate = object("crate", Vec3(0.8f, 0.9f, 0));
    addBox(crate, Vec3(1, 1, 1));
    cc->move(Vec3(0));
    EXPECT_NEAR(centre(cc).x, 0.3f - kRadius, 2e-3f);  // crate face at 0.3, radius 0.4
    EXPECT_NEAR(centre(cc).z, 0.0f, 1e-3f);
}

TEST_F(PhysicsController, ScaledControllerKeepsTheCapsuleUprightAndScaled) {
    GameObject* p = object("player", Vec3(0));
    p->transform().setLocalScale(Vec3(2));
    p->transform().setRotation(math::euler(0, 0, 90));  // a rolled object still has an upright capsule
    CharacterController* cc = addController(p);
    cc->setCenter(Vec3(0));
    ColliderShape s = cc->worldShape();
    EXPECT_FLOAT_EQ(s.radius, 0.8f);
    EXPECT_FLOAT_EQ(s.height, 3.6f);
    Bounds b = cc->bounds();
    EXPECT_NEAR(b.size().y, 3.6f, 1e-4f);
    EXPECT_NEAR(b.size().x, 1.6f, 1e-4f);
    // The wall stops it at twice the radius.
    GameObject* wall = object("wall", Vec3(0, 0, 5));
    addBox(wall, Vec3(10, 10, 0.1f));
    cc->move(Vec3(0, 0, 10));
    EXPECT_LE(centre(cc).z, 5.0f - 0.05f - 0.8f);
    EXPECT_GE(centre(cc).z, 5.0f - 0.05f - 0.8f - 0.1f);
}

TEST_F(PhysicsController, ReportsVelocityAndRefusesToMoveWhenDisabled) {
    CharacterController* cc = makePlayer(Vec3(0));
    t.step();
    cc->move(Vec3(0.05f, 0, 0));
    EXPECT_NEAR(cc->velocity().x, 0.05f * 60.0f, 0.01f);
    cc->setEnabled(false);
    eng::LogCapture log;
    cc->move(Vec3(1, 0, 0));
    EXPECT_NEAR(centre(cc).x, 0.05f, 1e-5f);
    EXPECT_TRUE(log.contains("not active"));
}

}  // namespace
