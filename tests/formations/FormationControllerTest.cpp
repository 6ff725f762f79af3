// The triangle of a new zone: rows, placement, the container's move and turn, and the
// instances going back to the pool.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameFlowService.h"
#include "formations/ContainerComponent.h"
#include "formations/FormationController.h"
#include "platform/pool/ObjectPool.h"
#include "player/PlayerStateMachine.h"
#include "support/Near.h"
#include "support/TestEngine.h"

using namespace game;

namespace {

using test::expectNear;

// The registry with a player standing at (3, 0, -4), a zone at (10, 0, 50) and a look target
// off to its +x side (and higher, which the turn must ignore).
struct Triangle : ::testing::Test {
    test::TestEngine t{false};
    eng::Prefab unit{"Unit", [] { return GameObject::create("unit"); }};
    FormationController* fc = nullptr;
    Transform* zone = nullptr;
    Transform* target = nullptr;

    void SetUp() override {
        t.start();
        auto* flow = GameObject::create("flow")->addComponent<GameFlowService>();
        GameObject* player = GameObject::create("player");
        player->transform().setPosition(Vec3(3, 0, -4));
        auto* psm = player->addComponent<PlayerStateMachine>();
        psm->setEnabled(false);  // stands still: only its transform is read
        flow->PlayerStateMachine = psm;
        zone = &GameObject::create("zone")->transform();
        zone->setPosition(Vec3(10, 0, 50));
        target = &GameObject::create("target")->transform();
        target->setPosition(Vec3(20, 5, 50));
        fc = GameObject::create("formation")->addComponent<FormationController>();
        fc->prefab = &unit;
        fc->_lookTarget = target;
        fc->_xOffset = 1.0f;
        fc->_rowOffset = 0.5f;
        fc->_yOffset = 2.0f;
        fc->_numberOfRows = 2;
        t.step();
    }
    GameObject* build() {
        fc->TriangleFormation(*zone);
        auto containers = fc->Containers();
        return containers.empty() ? nullptr : containers.back();
    }
};

TEST_F(Triangle, TwoRowsSitWhereTheDesignPutsThemInsideTheTurnedContainer) {
    GameObject* container = build();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->name(), "Container");
    Transform& c = container->transform();
    ASSERT_EQ(c.childCount(), 6);
    // Row 1 at x = 0, 1 (z = 0); row 2 at x = 0.5 .. 3.5 (z = _yOffset): the world positions
    // before the move, kept as positions inside the container.
    const Vec3 expected[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, 0, 2}, {1.5f, 0, 2}, {2.5f, 0, 2}, {3.5f, 0, 2}};
    for (int i = 0; i < 6; ++i)
        expectNear(c.child(i)->localPosition(), expected[static_cast<std::size_t>(i)]);
    // Each instance was turned toward the player from where it was made (the origin).
    const Vec3 toPlayer = glm::normalize(Vec3(3, 0, -4));
    for (int i = 0; i < 6; ++i)
        expectNear(c.child(i)->localRotation() * Vec3(0, 0, 1), toPlayer);
    // The container moved onto the zone, became its child and turned about y only.
    EXPECT_EQ(c.parent(), zone);
    expectNear(c.position(), Vec3(10, 0, 50));
    expectNear(c.forward(), Vec3(1, 0, 0));
    expectNear(c.up(), Vec3(0, 1, 0));
    auto* turn = container->getComponent<ContainerComponent>();
    ASSERT_NE(turn, nullptr);
    EXPECT_EQ(turn->speed, 5.0f);
    EXPECT_EQ(turn->X + turn->Y + turn->Z, 0.0f);
    t.step(30);
    expectNear(c.forward(), Vec3(1, 0, 0));  // it stays still
}

TEST_F(Triangle, RowIHoldsTwoIInstances) {
    for (int rows : {0, 1, 3, 5}) {
        fc->_numberOfRows = rows;
        GameObject* container = build();
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->transform().childCount(), rows * (rows + 1)) << rows;
        fc->Despawn();
    }
}

TEST_F(Triangle, TwentyTrianglesBuiltAndDespawnedLeaveTheObjectCountAsItWas) {
    fc->_numberOfRows = 3;  // 12 instances
    auto& pool = eng::ObjectPool::current();
    // The pool warmed up first, as the game's Generator does: the triangle's 12 and one more.
    for (int i = 0; i < 13; ++i)
        pool.take(unit, Vec3(0), eng::math::identity());
    pool.giveBackAll();
    // One instance of the same template that is not the triangle's stays out throughout.
    GameObject* other = pool.take(unit, Vec3(0), eng::math::identity());
    t.step();
    const std::size_t before = t.world().objectCount();
    for (int i = 0; i < 20; ++i) {
        ASSERT_NE(build(), nullptr);
        EXPECT_EQ(pool.inUse(unit), 13u);
        t.step();
        fc->Despawn();
        EXPECT_TRUE(fc->Containers().empty());
        t.step();
        EXPECT_EQ(t.world().objectCount(), before) << "after triangle " << i + 1;
    }
    EXPECT_EQ(pool.inUse(unit), 1u);
    EXPECT_EQ(pool.totalInstances(), 13u);
    EXPECT_TRUE(other->activeSelf());
}

TEST_F(Triangle, DespawnAfterTheZoneWasSwitchedOffStillReturnsTheInstances) {
    fc->_numberOfRows = 2;
    ASSERT_NE(build(), nullptr);
    zone->gameObject().setActive(false);
    fc->Despawn();
    t.step();
    auto& pool = eng::ObjectPool::current();
    EXPECT_EQ(pool.inUse(unit), 0u);
    EXPECT_EQ(pool.idle(unit), 6u);
    EXPECT_EQ(zone->childCount(), 0);
}

TEST(TriangleLinks, AMissingLinkIsNamedOnceAndNothingIsBuilt) {
    struct Case {
        const char* missing;
        bool prefab, target, player;
    };
    for (const Case& k : {Case{"prefab", false, true, true}, Case{"_lookTarget", true, false, true},
                          Case{"PlayerStateMachine", true, true, false}}) {
        test::TestEngine t{false};
        t.start();
        eng::Prefab unit{"Unit", [] { return GameObject::create("unit"); }};
        auto* flow = GameObject::create("flow")->addComponent<GameFlowService>();
        if (k.player) {
            auto* psm = GameObject::create("player")->addComponent<PlayerStateMachine>();
            psm->setEnabled(false);
            flow->PlayerStateMachine = psm;
        }
        auto* fc = GameObject::create("formation")->addComponent<FormationController>();
        fc->_numberOfRows = 2;
        if (k.prefab) fc->prefab = &unit;
        if (k.target) fc->_lookTarget = &GameObject::create("target")->transform();
        eng::LogCapture logs;
        t.step();
        Transform& zone = GameObject::create("zone")->transform();
        fc->TriangleFormation(zone);
        fc->TriangleFormation(zone);
        EXPECT_EQ(logs.count("has no"), 1) << k.missing;
        EXPECT_TRUE(logs.contains(k.missing)) << k.missing;
        EXPECT_TRUE(fc->Containers().empty()) << k.missing;
        EXPECT_EQ(t.world().findObject("Container"), nullptr) << k.missing;
    }
}

}  // namespace
