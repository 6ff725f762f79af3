// The object pool: reuse, return, and what a returned object keeps.
#include <gtest/gtest.h>

#include "platform/base/Noise.h"
#include "platform/events/Channel.h"
#include "platform/pool/ObjectPool.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Drives the object pool through take, giveBack, giveBackAll and prewarm, and reads the outcome
// from the pool's counts and from three global counters. Unit raises the counters from its hooks
// and from a channel handler, and PoolFixture zeroes them before it starts the engine, so a test
// sees only its own events. The channel and the static prefabs outlive a single test, while each
// test gets a fresh engine. The last test has nothing to do with the pool: it samples Perlin noise
// along a line.
Channel<> g_ping;
int g_awakes = 0, g_enables = 0, g_pings = 0;

struct Unit : Component {
    void awake() override { ++g_awakes; }
    void onEnable() override {
        ++g_enables;
        // Joined here and not in awake, which runs once per built instance: a return takes the
        // unit off the channel, so it has to join again each time it is taken.
        g_ping.join(this, "ping", [] { ++g_pings; });
    }
};

const Prefab& unitPrefab() {
    // A single static prefab, because the pool is asked for its counts per prefab: inUse and idle
    // must be given the same template that take was given.
    static Prefab p("Unit", [] {
        GameObject* go = GameObject::create("Unit");
        go->addComponent<Unit>();
        GameObject::create("Child", &go->transform());
        return go;
    });
    return p;
}

struct PoolFixture : ::testing::Test {
    test::TestEngine t{false};
    void SetUp() override {
        g_awakes = g_enables = g_pings = 0;
        t.start();
    }
};

TEST_F(PoolFixture, TakeBuildsThenReusesAtTheGivenPoseAndParent) {
    auto& pool = ObjectPool::current();
    Transform& parent = GameObject::create("parent")->transform();
    GameObject* a = pool.take(unitPrefab(), Vec3(1, 2, 3), math::identity(), &parent);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->transform().parent(), &parent);
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(pool.inUse(unitPrefab()), 1u);

    pool.giveBack(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(parent.childCount(), 0);  // returned objects leave their parent's children
    EXPECT_EQ(pool.idle(unitPrefab()), 1u);

    GameObject* b = pool.take(unitPrefab(), Vec3(5, 0, 0), math::euler(0, 90, 0), &parent);
    // The same pointer proves reuse: a waiting instance is handed out before a new one is built.
    EXPECT_EQ(b, a);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(b->transform().position(), Vec3(5, 0, 0));
    EXPECT_EQ(g_awakes, 1);   // built once
    EXPECT_EQ(g_enables, 2);  // enabled each time it is taken
}

TEST_F(PoolFixture, ReturnedObjectsLeaveTheirChannels) {
    auto& pool = ObjectPool::current();
    GameObject* a = pool.take(unitPrefab(), Vec3(0), math::identity());
    g_ping.raise();
    EXPECT_EQ(g_pings, 1);
    pool.giveBack(a);
    // The unit still exists but sleeps in the pool, so this second raise must not reach its
    // handler and the count stays at 1.
    g_ping.raise();
    EXPECT_EQ(g_pings, 1);
}

TEST_F(PoolFixture, GiveBackAllReturnsEveryTemplatesInstances) {
    // A second template, so that one giveBackAll has to cover the instances of both: five units
    // and one of these.
    static Prefab other("Other", [] { return GameObject::create("Other"); });
    auto& pool = ObjectPool::current();
    for (int i = 0; i < 5; ++i)
        pool.take(unitPrefab(), Vec3(0), math::identity());
    pool.take(other, Vec3(0), math::identity());
    pool.giveBackAll();
    EXPECT_EQ(pool.inUse(unitPrefab()), 0u);
    EXPECT_EQ(pool.inUse(other), 0u);
    EXPECT_EQ(pool.idle(unitPrefab()), 5u);
    pool.giveBackAll();  // nothing out: nothing happens
}

// The warm-up builds instances asleep: none of their hooks runs until one is taken, and then it
// wakes where it is put, as a freshly built one would.
TEST_F(PoolFixture, PrewarmedInstancesSleepUntilTakenAndWakeWhereTheyArePut) {
    struct Where : Component {
        // Starts at -1, which differs from the pose used below, so an awake that ran too early or
        // not at all would show.
        Vec3 seen{-1.0f};
        void awake() override { seen = transform().position(); }
    };
    static Prefab placed("Placed", [] {
        GameObject* go = GameObject::create("Placed");
        go->addComponent<Unit>();
        go->addComponent<Where>();
        return go;
    });
    auto& pool = ObjectPool::current();
    pool.prewarm(placed, 3);
    EXPECT_EQ(pool.idle(placed), 3u);
    EXPECT_EQ(pool.inUse(placed), 0u);
    EXPECT_EQ(g_awakes + g_enables, 0);
    t.step();  // nothing is waiting to start either
    EXPECT_EQ(g_awakes + g_enables, 0);

    GameObject* a = pool.take(placed, Vec3(4, 0, 2), math::identity());
    EXPECT_EQ(a->getComponent<Where>()->seen, Vec3(4, 0, 2));
    EXPECT_EQ(g_awakes, 1);
    EXPECT_EQ(g_enables, 1);
    g_ping.raise();
    EXPECT_EQ(g_pings, 1);

    // Warming to N waiting instances counts what waits, not what is out: like taking N and
    // giving every one back.
    pool.prewarm(placed, 3);
    // The take left two of the first three waiting, so this warm-up builds just one more: 3 idle
    // and 1 out make 4 in total.
    EXPECT_EQ(pool.idle(placed), 3u);
    EXPECT_EQ(pool.totalInstances(), 4u);
    pool.giveBackAll();
    EXPECT_EQ(pool.idle(placed), 4u);
    EXPECT_EQ(pool.idleInstances(), 4u);
}

TEST_F(PoolFixture, InstancesThatDieWithTheirSceneAreForgotten) {
    t.addScene("S", [] {});
    auto& pool = ObjectPool::current();
    pool.take(unitPrefab(), Vec3(0), math::identity());
    SceneManager::loadScene("S");
    t.step();
    EXPECT_EQ(pool.totalInstances(), 0u);
    // With the old instance gone, the pool has to build a new one and must not hand out a pointer
    // to the destroyed object.
    EXPECT_NE(pool.take(unitPrefab(), Vec3(0), math::identity()), nullptr);
}

TEST_F(PoolFixture, ForeignObjectsAreNotTaken) {
    // Has to exist before giveBack is called, or the message would be missed.
    LogCapture logs;
    GameObject* stranger = GameObject::create("stranger");
    ObjectPool::current().giveBack(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    EXPECT_TRUE(logs.contains("not taken from the pool"));
}

TEST(Noise, StaysInRangeAndIsSmooth) {
    float prev = Noise::perlin(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(prev, 0.5f);  // gradient noise is zero on the lattice
    for (int i = 1; i < 2000; ++i) {
        // Each step moves about 0.012, and the walk ends near (20, 14), so it crosses many lattice
        // cells. A jump at a cell border would break the 0.1 limit below.
        float x = i * 0.01f, y = i * 0.007f;
        float v = Noise::perlin(x, y);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
        EXPECT_LT(std::abs(v - prev), 0.1f);
        prev = v;
    }
}

}  // namespace
