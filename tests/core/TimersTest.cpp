// LerpValue and Waiter.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "core/LerpValue.h"
#include "core/Updater.h"
#include "core/Waiter.h"
#include "support/TestEngine.h"

using namespace game;

namespace {

// Steps LerpValue and Waiter through frames of chosen length, so that every tick and callback can
// be worked out by hand. LerpValue is ticked through the static Updater::OnUpdate list, which is
// why the fixture adds an Updater, and the size of that list tells whether a run has really left
// it. Waiter is a component and turns itself off when it is done.
struct Timers : ::testing::Test {
    test::TestEngine t{false};
    void SetUp() override {
        t.start();
        eng::Time::setMaximumDeltaTime(1.0f);  // these cases use long frames
        GameObject::create("updater")->addComponent<Updater>();
        t.step();
    }
};

// Each frame covers a quarter of the one-second run, so the values are 25, 50, 75 and 100.
TEST_F(Timers, LerpValueReportsEachTickAndCompletesOnce) {
    LerpValue lerp;
    std::vector<float> values;
    int done = 0;
    lerp.SetProperties(
        0, 100, 1, [&](float v) { values.push_back(v); }, [&] { ++done; });
    // Two frames more than the run needs, to catch an extra value or a second completion after the
    // end.
    for (int frame = 1; frame <= 6; ++frame) {
        t.step(1, 0.25);
        EXPECT_EQ(done, frame < 4 ? 0 : 1) << "frame " << frame;  // done right after the fourth value
    }
    EXPECT_EQ(values, (std::vector<float>{25, 50, 75, 100}));  // the last tick gives the end value exactly
    EXPECT_FALSE(lerp.IsRunning());
    EXPECT_EQ(Updater::OnUpdate.size(), 0u);
}

// The replacement comes before any frame has passed, so the first run must give no value and no
// completion. The lerp keeps a single entry in the update list; a second entry would advance the
// new run twice per frame.
TEST_F(Timers, SecondSetPropertiesReplacesTheFirstWithoutItsCompletion) {
    LerpValue lerp;
    int firstDone = 0, secondDone = 0;
    std::vector<float> first, second;
    lerp.SetProperties(
        0, 10, 1, [&](float v) { first.push_back(v); }, [&] { ++firstDone; });
    lerp.SetProperties(
        5, 6, 0.5f, [&](float v) { second.push_back(v); }, [&] { ++secondDone; });
    EXPECT_EQ(Updater::OnUpdate.size(), 1u);  // joined once
    t.step(6, 0.25);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(firstDone, 0);
    // From 5 to 6 in 0.5 s: the first 0.25 s frame is halfway at 5.5, the second reaches the end.
    EXPECT_EQ(second, (std::vector<float>{5.5f, 6}));
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(Updater::OnUpdate.size(), 0u);
}

// Cancelling must be harmless before a run, during it and after it has already been cancelled. A
// cancelled run does not call its completion, even though the later frames cover more than its
// full length.
TEST_F(Timers, CancelLerpStopsARunAndDoesNothingWhenIdle) {
    LerpValue lerp;
    int ticks = 0, done = 0;
    lerp.CancelLerp();  // idle: nothing
    EXPECT_FALSE(lerp.IsRunning());
    lerp.SetProperties(
        0, 1, 1, [&](float) { ++ticks; }, [&] { ++done; });
    t.step(1, 0.25);
    lerp.CancelLerp();
    lerp.CancelLerp();
    t.step(6, 0.25);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Updater::OnUpdate.size(), 0u);
}

// A run without a usable length is over on its first tick, with the end value, even on a frame
// that takes no time (0/0 would give NaN and never finish).
TEST_F(Timers, ADurationOfZeroOrWorseEndsAtOnceOnTheEndValue) {
    // Infinity belongs here too: elapsed time divided by it stays 0, so the run would hold the
    // start value for ever.
    const float durations[] = {0.0f, -1.0f, std::nanf(""), INFINITY};
    for (double frame : {0.0, 0.25}) {
        for (float d : durations) {
            LerpValue lerp;
            std::vector<float> values;
            int done = 0;
            lerp.SetProperties(
                3, 9, d, [&](float v) { values.push_back(v); }, [&] { ++done; });
            t.step(1, frame);
            EXPECT_EQ(values, (std::vector<float>{9})) << "duration " << d << ", frame " << frame;
            EXPECT_EQ(done, 1) << "duration " << d << ", frame " << frame;
            EXPECT_FALSE(lerp.IsRunning());
        }
    }
}

TEST_F(Timers, AZeroFrameTimeHoldsTheStartValueWithoutNaN) {
    LerpValue lerp;
    std::vector<float> values;
    lerp.SetProperties(2, 4, 1, [&](float v) { values.push_back(v); }, {});
    t.step(2, 0.0);  // a paused game
    t.step(1, 0.5);
    // Two frames without time both report the start value 2; then 0.5 s of 1 s gives 2 + (4 - 2) *
    // 0.5 = 3. A tick is reported even when nothing has moved.
    EXPECT_EQ(values, (std::vector<float>{2, 2, 3}));
}

// A callback that starts the next run on the last tick gets that run: the finished run's leave
// must not take the new one with it.
TEST_F(Timers, ARunStartedFromALastTickCallbackRuns) {
    // Both places a restart can come from are tried, since the value callback runs before the lerp
    // completes and the completion callback runs at its end.
    for (bool fromValueCallback : {true, false}) {
        LerpValue lerp;
        std::vector<float> values;
        int firstDone = 0, secondDone = 0;
        // Captured by reference in the callbacks below, so it has to stay alive until the frames
        // have been stepped.
        auto restart = [&] {
            lerp.SetProperties(
                100, 200, 0.5f, [&](float v) { values.push_back(v); }, [&] { ++secondDone; });
        };
        lerp.SetProperties(
            0, 10, 0.5f,
            [&](float v) {
                values.push_back(v);
                // The exact comparison works because the last tick gives the end value itself. It
                // also holds the restart back at 5, the halfway value.
                if (fromValueCallback && v == 10) restart();
            },
            [&] {
                ++firstDone;
                if (!fromValueCallback) restart();
            });
        t.step(6, 0.25);
        const char* how = fromValueCallback ? "from the value callback" : "from the completion";
        // The first run gives 5 and 10, the second 150 and 200, each in two frames of 0.25 s. Six
        // frames leave room to show that nothing follows.
        EXPECT_EQ(values, (std::vector<float>{5, 10, 150, 200})) << how;
        // Restarting from the value callback replaces the run before it completes.
        EXPECT_EQ(firstDone, fromValueCallback ? 0 : 1) << how;
        EXPECT_EQ(secondDone, 1) << how;
        EXPECT_EQ(Updater::OnUpdate.size(), 0u) << how;
    }
}

// The run is cancelled while its own tick is in progress, so the lerp has to check again after the
// callback before it goes on to completion.
TEST_F(Timers, CancelFromTheValueCallbackEndsTheRunWithoutCompletion) {
    LerpValue lerp;
    int ticks = 0, done = 0;
    lerp.SetProperties(
        0, 1, 0.5f,
        [&](float) {
            ++ticks;
            lerp.CancelLerp();
        },
        [&] { ++done; });
    t.step(4, 0.25);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(done, 0);
}

// After weeks of play a float clock no longer moves by 1/60 s; the timers must still count.
TEST_F(Timers, TimersKeepTheirPaceAfterWeeksOfPlay) {
    // That is 1,814,400 s. Floats of this size are 0.125 apart, so adding 1/60 to one would round
    // back to the same value.
    const double threeWeeks = 21.0 * 24 * 3600;
    // Jump the clock on its own: a frame that long through the engine would run its fixed steps.
    eng::Time::setMaximumDeltaTime(static_cast<float>(threeWeeks) * 2);
    // The cap was raised first because the frame time is limited to it; it goes back to 1 s for
    // the ordinary frames that follow.
    eng::Time::beginFrame(threeWeeks);
    eng::Time::setMaximumDeltaTime(1.0f);
    const double before = eng::Time::time();
    EXPECT_GE(before, threeWeeks);
    t.step(1, 1.0 / 60);
    EXPECT_NEAR(eng::Time::time() - before, 1.0 / 60, 1e-9);

    LerpValue lerp;
    std::vector<float> values;
    int done = 0;
    lerp.SetProperties(
        0, 60, 0.5f, [&](float v) { values.push_back(v); }, [&] { ++done; });
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    int fired = 0;
    w->SetValues(0.25f, [&] { ++fired; });
    // Thirty frames make 0.5 s, the full length of the lerp, so each tick adds 60 / 30 = 2. The
    // 0.25 s waiter runs out about halfway through.
    t.step(30, 1.0 / 60);
    ASSERT_EQ(values.size(), 30u);
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_NEAR(values[i], 2.0f * static_cast<float>(i + 1), 1e-3f) << "tick " << i;
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fired, 1);
}

// The lerp is a member of the component and dies with it. It must leave the update list at that
// point, or the Updater would go on calling into a destroyed object.
TEST_F(Timers, LerpOwnedByADestroyedComponentNeverTicksAgain) {
    struct Owner : Component {
        LerpValue lerp;
        int* ticks = nullptr;
    };
    int ticks = 0;
    auto* o = GameObject::create("o")->addComponent<Owner>();
    o->ticks = &ticks;
    // Ten seconds is longer than the few frames of this test can add up to, so the list cannot be
    // empty just because the run finished.
    o->lerp.SetProperties(0, 1, 10, [&](float) { ++ticks; }, {});
    t.step();
    eng::destroy(&o->gameObject());
    t.step();  // the destroy takes effect at the end of this frame
    // Taken only after the frame that carries out the destroy, since the lerp may still tick
    // during that frame.
    int before = ticks;
    t.step(3);
    EXPECT_EQ(ticks, before);
    EXPECT_EQ(Updater::OnUpdate.size(), 0u);
}

// Frames of 0.4 leave 0.6, 0.2 and then -0.2. Frames of 0.5 leave 0.5, then exactly 0, which does
// not fire yet, and then -0.5. Both therefore fire on the third frame.
TEST_F(Timers, WaiterFiresOnceStrictlyBelowZero) {
    struct Case {
        double frame;
        int firesOnFrame;
    } cases[] = {{0.4, 3}, {0.5, 3}};
    for (auto c : cases) {
        auto* w = GameObject::create("w")->addComponent<Waiter>();
        int fired = 0, firedAt = 0;
        w->SetValues(1, [&] { ++fired; });
        // Ends at the first call or after five frames; if nothing fires, firedAt stays 0 and the
        // check below fails.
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

// Each call sets the timer back to 1 when 0.5 is left, so 3 s pass without a call. Left alone it
// goes through 0.5 and 0 to -0.5, and only the last callback fires.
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

TEST_F(Timers, WaiterRestartedFromItsCallbackRunsAgain) {
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    std::vector<std::int64_t> firedOnFrame;
    // A std::function and not a plain lambda because it passes itself on. It is captured by
    // reference, so it must outlive the stepped frames.
    std::function<void()> again = [&] {
        firedOnFrame.push_back(eng::Time::frameCount());
        // The waiter must not turn itself off after the callback returns, or the run started here
        // would be lost.
        if (firedOnFrame.size() < 2) w->SetValues(0.5f, again);
    };
    w->SetValues(0.5f, again);
    const std::int64_t start = eng::Time::frameCount();
    t.step(8, 0.4);
    ASSERT_EQ(firedOnFrame.size(), 2u);
    EXPECT_EQ(firedOnFrame[0] - start, 2);  // 0.5 - 0.8 < 0
    // The second run starts afresh from 0.5 on frame 2: 0.1 is left on frame 3 and -0.3 on frame
    // 4.
    EXPECT_EQ(firedOnFrame[1] - start, 4);
    EXPECT_FALSE(w->enabled());
}

// NaN is not below 0 in any comparison, so a timer left at NaN would wait for ever. It counts as 0
// instead and fires on the first frame that takes time.
TEST_F(Timers, WaiterWithANaNDurationFiresOnTheNextFrame) {
    auto* w = GameObject::create("w")->addComponent<Waiter>();
    int fired = 0;
    w->SetValues(std::nanf(""), [&] { ++fired; });
    t.step(1, 0.0);  // no time passes: 0 is not below 0
    EXPECT_EQ(fired, 0);
    t.step(1, 1.0 / 60);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(w->_timer, 0.0f);
}

}  // namespace
