// The pool's warm-up: what the scene's start builds, the frames that fill the pool after it,
// and armies taking goblins while it fills.
#include <gtest/gtest.h>

#include "formations/Generator.h"
#include "platform/pool/ObjectPool.h"
#include "support/TestEngine.h"

using namespace game;

namespace {

struct Warming : ::testing::Test {
    test::TestEngine t{false};
    eng::Prefab unit{"Unit", [] { return GameObject::create("unit"); }};
    Generator* gen = nullptr;

    void SetUp() override {
        t.start();
        gen = GameObject::create("generator")->addComponent<Generator>();
        gen->_pf = &unit;
    }
    std::size_t pooled() const {
        auto& pool = eng::ObjectPool::current();
        return pool.idle(unit) + pool.inUse(unit);
    }
};

TEST_F(Warming, TheStartBuildsTheFirstGoblinsAndTheFramesAfterItFillThePool) {
    t.step();  // the start, then the first update
    EXPECT_EQ(pooled(), static_cast<std::size_t>(Generator::kFirstCount + Generator::kPerFrame));
    const int frames = (Generator::kCount - Generator::kFirstCount) / Generator::kPerFrame;
    for (int f = 1; f < frames; ++f)
        t.step();
    EXPECT_EQ(pooled(), static_cast<std::size_t>(Generator::kCount));
    EXPECT_TRUE(gen->enabled());
    t.step();  // full: it switches itself off and builds no more
    EXPECT_FALSE(gen->enabled());
    for (int f = 0; f < 5; ++f)
        t.step();
    EXPECT_EQ(pooled(), static_cast<std::size_t>(Generator::kCount));
    EXPECT_EQ(eng::ObjectPool::current().inUse(unit), 0u);
}

TEST_F(Warming, GoblinsTakenWhileItFillsCountTowardsTheWhole) {
    t.step();
    auto& pool = eng::ObjectPool::current();
    for (int k = 0; k < 300; ++k)  // more than the start built: the pool grows as it must
        ASSERT_NE(pool.take(unit, Vec3(0.0f), eng::math::identity()), nullptr);
    for (int f = 0; f < 60 && gen->enabled(); ++f)
        t.step();
    EXPECT_FALSE(gen->enabled());
    EXPECT_EQ(pooled(), static_cast<std::size_t>(Generator::kCount));
    EXPECT_EQ(pool.inUse(unit), 300u);
}

TEST_F(Warming, WithoutATemplateItSwitchesItselfOff) {
    gen->_pf = nullptr;
    t.step();
    EXPECT_FALSE(gen->enabled());
    EXPECT_EQ(pooled(), 0u);
}

}  // namespace
