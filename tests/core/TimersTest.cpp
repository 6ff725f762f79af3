// LerpValue and Waiter.
#include <gtest/gtest.h>

#include "core/LerpValue.h"
#include "core/Updater.h"
#include "core/Waiter.h"
#include "support/TestEngine.h"

using namespace game;

namespace {

struct Timers : ::testing::Test {
    test::TestEngine t{false};
    void SetUp() override {
        t.start();
        eng::Time::setMaximumDeltaTime(1.0f);  // these cases use long frames
        GameObject::create("updater")->addComponent<Updater>();
        t.step();
    }
};

TEST_F(Timers, LerpValueReportsEachTickAndCompletesOnce) {
    LerpValue lerp;
    std::vector<float> values;
    int done = 0;
    lerp.SetProperties(
        0, 100, 1, [&](float v) { values.push_back(v); }, [&] { ++done; });
    t.step(6, 0.25);
    ASSERT_EQ(values.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(values[i], 25.0f * (i + 1), 1e-3f);
    EXPECT_EQ(values.back(), 100.0f);  // the last tick gives the end value exactly
    EXPECT_EQ(done, 1);
}

TEST_F(Timers, SecondSetPropertiesReplacesTheFirstWithoutItsCompletion) {
    LerpValue lerp;
    int firstDone = 0, secondDone = 0;
    float last = -1;
    lerp.SetProperties(
        0, 10, 1, [&](float v) { last = v; }, [&] { ++firstDone; });
    lerp.SetProperties(
        5, 6, 0.5f, [&](float v) { last = v; }, [&] { ++secondDone; });
    lerp.CancelLerp();
    lerp.CancelLerp();  // idle: nothing
    lerp.SetProperties(
        5, 6, 0.5f, [&](float v) { last = v; }, [&] { ++secondDone; });
    t.step(3, 0.25);
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(Updater::OnUpdate.size(), 0u);
}

TEST_F(Timers, ZeroDurationCompletesAtOnce) {
    LerpValue lerp;
    float last = -1;
    int done = 0;
    lerp.SetProperties(
        3, 9, 0, [&](float v) { last = v; }, [&] { ++done; });
    t.step();
    EXPECT_EQ(last, 9);
    EXPECT_EQ(done, 1);
}

TEST_F(Timers, LerpOwnedByADestroyedComponentNeverTicksAgain) {
    struct Owner : Component {
        LerpValue lerp;
        int* ticks = nullptr;
    };
    int ticks = 0;
    auto* o = GameObject::create("o")->addComponent<Owner>();
    o->ticks = &ticks;
    o->lerp.SetProperties(0, 1, 10, [&](float) { ++ticks; }, {});
    t.step();
    eng::destroy(&o->gameObject());
    t.step();  // the destroy takes effect at the end of this frame
    int before = ticks;
    t.step(3);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(Updater::OnUpdate.size(), 0u);
}

TEST_F(Timers, WaiterFiresOnceStrictlyBelowZero) {
    struct Case {
        double frame;
        int firesOnFrame;
    } cases[] = {{0.4, 3}, {0.5, 3}};
    for (auto c : cases) {
        auto* w = GameObject::create("w")->addComponent<Waiter>();
        int fired = 0, firedAt = 0;
        w->SetValues(1, [&] { ++fired; });
        for (int f = 1; f <= 5 && !fired; ++f) {
            t.step(1, c.frame);
            if (fired) firedAt = f;
        }
        EXPECT_EQ(firedAt, c.firesOnFrame) << "frames of " << c.frame;
        EXPECT_FALSE(w->enabled());
        t.step(5, c.frame);
        EXPECT_EQ(fired, 1);
    }
}

TEST_F(Timers, RepeatedSetValuesPostponesTheCall) {
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    int fired = 0;
    w->SetValues(1, [&] { ++fired; });
    for (int i = 0; i < 6; ++i) {
        t.step(1, 0.5);
        w->SetValues(1, [&] { ++fired; });
    }
    EXPECT_EQ(fired, 0);
    t.step(3, 0.5);
    EXPECT_EQ(fired, 1);
}

}  // namespace
