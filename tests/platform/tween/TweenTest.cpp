// Tweens driven frame by frame through the engine.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Stands in for a UI rectangle: anything with these two methods can have its anchored
// position tweened.
class FakeRect : public Component {
public:
    Vec2 anchoredPosition() const { return pos_; }
    void setAnchoredPosition(Vec2 p) { pos_ = p; }

private:
    Vec2 pos_{0.0f};
};

// The engine starts before the target object is created, so SetUp has to keep that order. tr()
// goes through go on each call, which means a test that destroys go must not use tr() afterwards.
struct TweenFixture : ::testing::Test {
    test::TestEngine t{false};
    GameObject* go = nullptr;
    void SetUp() override {
        t.start();
        go = GameObject::create("target");
    }
    Transform& tr() { return go->transform(); }
};

// The engine caps a frame at 0.1 s, so steps of 0.25 s go to the tween pass directly.
void tweenPass(float dt, int times = 1) {
    // Both arguments get the same dt, so a test using this helper chooses the exact step itself
    // and neither the frame cap nor the time scale has a say.
    for (int i = 0; i < times; ++i)
        TweenSystem::current().onTweens(dt, dt);
}

TEST_F(TweenFixture, ValueTweenGivesEveryStepThenCompletesOnce) {
    std::vector<float> values;
    int completed = 0;
    // No ease is set, so four steps of a quarter second give equal increments of 25. Quarters are
    // exact in binary, which is why the values can be compared for equality.
    Tween h = Tweens::value(0.0f, 100.0f, 1.0f, [&](float v) { values.push_back(v); }).onComplete([&] {
        ++completed;
    });
    EXPECT_TRUE(h.isActive());
    tweenPass(0.25f, 4);
    EXPECT_EQ(values, (std::vector<float>{25.0f, 50.0f, 75.0f, 100.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.isActive());
    // Another full second of passes must add neither a value nor a completion.
    tweenPass(0.25f, 4);
    EXPECT_EQ(values.size(), 4u);
    EXPECT_EQ(completed, 1);
    // The handle outlives its tween: everything on it is harmless now.
    h.cancel();
    h.complete();
    // The callback given here belongs to no tween, so completed has to stay at 1.
    h.setEase(Ease::OutQuad).setLoops(3).onComplete([&] { ++completed; });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(TweenSystem::current().activeCount(), 0u);
}

TEST_F(TweenFixture, PingPongEndsAtTheStartValue) {
    tr().setLocalScale(Vec3(1.0f));
    int loops = 0, completed = 0;
    // pingPong(2) means two round trips, hence four plays of 0.5 s: 1 to 2, 2 to 1, and the same
    // again. onLoop counts single plays, not round trips, and the last play counts too.
    Tweens::scale(tr(), Vec3(2.0f), 0.5f).pingPong(2).onLoop([&] { ++loops; }).onComplete([&] {
        ++completed;
    });
    tweenPass(0.25f, 3);  // 0.75 s: halfway back on the first return trip
    EXPECT_FLOAT_EQ(tr().localScale().x, 1.5f);
    // At 1.0 s the second play ends exactly, so the scale is back at 1 with two plays counted.
    tweenPass(0.25f);
    EXPECT_EQ(tr().localScale(), Vec3(1.0f));
    EXPECT_EQ(loops, 2);
    tweenPass(0.25f, 5);  // 2.25 s, past the end of the fourth play
    EXPECT_EQ(tr().localScale(), Vec3(1.0f));
    EXPECT_EQ(loops, 4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, RestartLoopsAndForeverYoyo) {
    float value = -1.0f;
    int loops = 0, completed = 0;
    Tweens::value(0.0f, 10.0f, 1.0f, [&](float v) { value = v; })
        .setLoops(3)
        .onLoop([&] { ++loops; })
        .onComplete([&] { ++completed; });
    // Twelve frames of 0.1 s make 1.2 s: one play done and 0.2 s into the second, so the value is
    // 2. Summing 0.1 is not exact in floating point, hence the tolerance.
    t.step(12, 0.1);
    EXPECT_EQ(loops, 1);
    EXPECT_NEAR(value, 2.0f, 1e-4f);  // the second play started again from 0
    // A long step still counts every play that ended, and lands where it should.
    tweenPass(1.5f);
    // 1.2 s plus 1.5 s is 2.7 s: the second play has ended and the third stands at 0.7, which
    // gives 7.
    EXPECT_EQ(loops, 2);
    EXPECT_NEAR(value, 7.0f, 1e-4f);
    tweenPass(5.0f);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(value, 10.0f);

    tr().setPosition(Vec3(0.0f));
    // Without a count pingPong never completes, so this tween has to be cancelled by hand. After
    // 10.25 s it has done 20 plays of 0.5 s, an even number, and is halfway up the next one at
    // 0.5.
    Tween bob = Tweens::moveY(tr(), 1.0f, 0.5f).pingPong();
    t.run(10.25, 0.05);
    EXPECT_TRUE(bob.isActive());
    EXPECT_NEAR(tr().position().y, 0.5f, 1e-3f);
    bob.cancel();
    EXPECT_FALSE(bob.isActive());
}

TEST_F(TweenFixture, IgnoreTimeScaleRunsWhileTheGameIsPaused) {
    GameObject* other = GameObject::create("other");
    Tweens::localMove(tr(), Vec3(10, 0, 0), 1.0f).setIgnoreTimeScale();
    Tweens::localMove(other->transform(), Vec3(10, 0, 0), 1.0f);
    Time::setTimeScale(0.0f);
    // Two frames of 0.25 s take the unscaled tween to 0.5 of its way, x = 5, so the 0.1 s cap does
    // not shorten its time. The other tween gets zero time and stays at 0.
    t.step(2, 0.25);
    EXPECT_FLOAT_EQ(tr().localPosition().x, 5.0f);
    EXPECT_EQ(other->transform().localPosition().x, 0.0f);
    // The scale is set through a static call rather than on this fixture, so it is put back before
    // the test ends.
    Time::setTimeScale(1.0f);
}

TEST_F(TweenFixture, CancelAllEndsTheObjectsTweensWithoutCompletion) {
    GameObject* other = GameObject::create("other");
    int completed = 0;
    auto count = [&] { ++completed; };
    Tweens::scale(tr(), 3.0f, 1.0f).onComplete(count);
    Tweens::localRotate(tr(), Vec3(0, 90, 0), 1.0f).onComplete(count);
    auto* owner = go->addComponent<FakeRect>();
    // This tween has no setter and touches no transform. It counts among the three cancelled below
    // only because its owner is a component on go.
    Tweens::value(0.0f, 1.0f, 1.0f, nullptr).setOwner(*owner).onComplete(count);
    Tweens::scale(other->transform(), 3.0f, 1.0f).onComplete(count);
    t.step(2, 0.1);
    EXPECT_TRUE(Tweens::isTweening(*go));
    EXPECT_EQ(Tweens::cancelAll(*go), 3);
    EXPECT_FALSE(Tweens::isTweening(*go));
    const Vec3 scaleAtCancel = tr().localScale();
    // With the 0.2 s before, this makes 1.2 s, enough for the other object's one-second tween to
    // finish.
    t.step(10, 0.1);
    EXPECT_EQ(tr().localScale(), scaleAtCancel);  // stopped where it was
    EXPECT_EQ(completed, 1);                      // only the other object's tween
    EXPECT_EQ(other->transform().localScale(), Vec3(3.0f));
}

TEST_F(TweenFixture, CancelAllWithCompleteJumpsToTheEnd) {
    int completed = 0;
    Tweens::localMove(tr(), Vec3(0, 0, 4), 1.0f).onComplete([&] { ++completed; });
    t.step(1, 0.1);
    // Passing true applies the end value and runs onComplete inside this call, with no further
    // frame needed.
    Tweens::cancelAll(*go, true);
    EXPECT_EQ(tr().localPosition(), Vec3(0, 0, 4));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, TweenOfADestroyedObjectEndsSilently) {
    int calls = 0;
    Tween s = Tweens::scale(tr(), 0.0f, 0.5f).onUpdate([&] { ++calls; }).onComplete([&] { ++calls; });
    GameObject* owner = GameObject::create("owner");
    Tween v = Tweens::value(0.0f, 1.0f, 0.5f, [&](float) { ++calls; }).setOwner(*owner);
    t.step(1, 0.1);
    // One call comes from the scale tween's onUpdate and one from the value tween's setter.
    EXPECT_EQ(calls, 2);
    destroy(go);  // takes effect at the end of the frame; the tween stops at once
    destroy(owner);
    t.step(10, 0.1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(s.isActive());
    EXPECT_FALSE(v.isActive());
    s.complete();  // a handle to a tween of a dead object stays harmless
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(TweenSystem::current().activeCount(), 0u);
}

TEST_F(TweenFixture, TweensKeepRunningOnInactiveObjects) {
    Tweens::localMove(tr(), Vec3(2, 0, 0), 1.0f);
    go->setActive(false);
    t.step(5, 0.1);
    EXPECT_NEAR(tr().localPosition().x, 1.0f, 1e-5f);
}

TEST_F(TweenFixture, PunchScaleSwingsOutAndEndsAtTheStart) {
    tr().setLocalScale(Vec3(2.0f));
    float peak = 0.0f;
    int completed = 0;
    // The punch curve returns to 0 at its end, so the vector is an offset from the current scale:
    // it peaks near 2.0 + 0.1 and finishes exactly on 2.0. onUpdate runs after the new scale is
    // applied, so it can read the peak from the transform.
    Tweens::punchScale(tr(), Vec3(0.1f), 0.2f)
        .onUpdate([&] { peak = std::max(peak, tr().localScale().x); })
        .onComplete([&] { ++completed; });
    t.step(30, 0.01);
    EXPECT_NEAR(peak, 2.1f, 0.01f);
    EXPECT_EQ(tr().localScale(), Vec3(2.0f));
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, JumpChainAndCallbacksThatCancelOthers) {
    // Up with a bounce, then back down with the default ease, started from the completion.
    tr().setPosition(Vec3(3, 1, 5));
    std::vector<float> heights;
    Tween other = Tweens::localRotate(tr(), Vec3(0, 0, 45), 10.0f);
    Tweens::moveY(tr(), 1.25f, 0.2f).setEase(Ease::InOutBounce).onComplete([&] {
        other.cancel();
        Tweens::moveY(tr(), 1.0f, 0.2f).onComplete([&] { heights.push_back(tr().position().y); });
    });
    t.step(4, 0.05);
    // The first tween ends in the fourth frame and its callback starts the second one, which must
    // not move the object within that same frame.
    EXPECT_FLOAT_EQ(tr().position().y, 1.25f);
    EXPECT_FALSE(other.isActive());
    t.step(4, 0.05);
    EXPECT_EQ(heights, std::vector<float>{1.0f});
    EXPECT_FLOAT_EQ(tr().position().x, 3.0f);
    EXPECT_FLOAT_EQ(tr().position().z, 5.0f);
}

TEST_F(TweenFixture, HeightTweenLeavesTheOtherAxesFree) {
    tr().setPosition(Vec3(0, 0, 0));
    Tweens::moveY(tr(), 2.0f, 0.4f);
    for (int i = 1; i <= 4; ++i) {
        tr().setPosition(tr().position() + Vec3(1, 0, 0));  // something else walks the object along x
        // The tween may write only y. If it wrote back a whole position remembered from its start,
        // the x steps made between frames would be lost.
        t.step(1, 0.1);
    }
    EXPECT_FLOAT_EQ(tr().position().x, 4.0f);
    EXPECT_FLOAT_EQ(tr().position().y, 2.0f);
}

TEST_F(TweenFixture, DelayReadsTheStartValueWhenItBegins) {
    std::vector<float> xs;
    Tweens::localMove(tr(), Vec3(10, 0, 0), 1.0f).setDelay(0.25f).onUpdate([&] {
        xs.push_back(tr().localPosition().x);
    });
    t.step(1, 0.1);
    tr().setLocalPosition(Vec3(6, 0, 0));  // moved during the delay: the tween starts from here
    t.step(1, 0.1);
    EXPECT_TRUE(xs.empty());
    t.step(2, 0.1);  // the delay ends 0.05 s into the third frame
    ASSERT_EQ(xs.size(), 2u);
    // The tween runs from 6 to 10, so 0.05 s in gives 6 + 4 * 0.05 = 6.2, and one frame later 6 +
    // 4 * 0.15 = 6.6. A start value read at creation would have given 0.5 first.
    EXPECT_NEAR(xs[0], 6.2f, 1e-4f);
    EXPECT_NEAR(xs[1], 6.6f, 1e-4f);
}

TEST_F(TweenFixture, RotationAndAnchoredPositionReachTheirTargets) {
    auto* rect = go->addComponent<FakeRect>();
    Tweens::anchorPos(*rect, Vec2(100, -40), 0.5f).setEase(Ease::OutQuad);
    Tweens::localRotate(tr(), Vec3(0, 0, 90), 0.5f).setEase(Ease::OutQuad).setIgnoreTimeScale();
    t.step(2, 0.1);
    // 0.2 s of 0.5 s is 0.4, and 1 - 0.6 * 0.6 = 0.64 of 100 is 64.
    EXPECT_NEAR(rect->anchoredPosition().x, 64.0f, 1e-3f);  // out-quad at 0.4
    t.step(3, 0.1);
    EXPECT_EQ(rect->anchoredPosition(), Vec2(100, -40));
    const Quat expected = math::euler(Vec3(0, 0, 90));
    EXPECT_NEAR(glm::dot(tr().localRotation(), expected), 1.0f, 1e-6f);
}

TEST_F(TweenFixture, AFailingCallbackStopsOnlyItsOwnTween) {
    LogCapture log;
    int fine = 0;
    Tweens::value(0, 1, 1, [](float) { throw std::runtime_error("boom"); });
    Tweens::value(0, 1, 1, [&](float) { ++fine; });
    t.step(3, 0.1);
    // Three frames but one log entry: the throwing tween is ended by its first failure, while the
    // other gets all three updates.
    EXPECT_EQ(log.count("boom"), 1);
    EXPECT_EQ(fine, 3);
}

}  // namespace

namespace {

TEST_F(TweenFixture, AnEndedTweensRecordServesTheNextWithoutWakingOldHandles) {
    auto held = std::make_shared<int>(7);
    std::vector<float> first;
    // The setter captures its own copy of held, so the use count can drop back to 1 only when the
    // ended tween lets go of its setter.
    Tween old = Tweens::value(0.0f, 1.0f, 0.5f, [&first, held](float v) { first.push_back(v); });
    tweenPass(0.25f, 2);
    EXPECT_FALSE(old.isActive());
    EXPECT_EQ(held.use_count(), 1) << "what the ended tween's driver held went with it";
    const std::size_t spare = TweenSystem::current().spareCount();
    EXPECT_GE(spare, 1u);

    std::vector<float> second;
    Tween next = Tweens::value(0.0f, 10.0f, 1.0f, [&](float v) { second.push_back(v); });
    EXPECT_EQ(TweenSystem::current().spareCount(), spare - 1) << "the record was used again";
    // The old handle speaks for its own tween only: the new one runs on untouched.
    old.cancel();
    old.complete();
    // If any of these calls reached the reused record, next would stop early, jump to its end or
    // still be active after its two passes, and the checks below would fail.
    old.setLoops(5);
    EXPECT_FALSE(old.isActive());
    EXPECT_EQ(old.duration(), 0.0f);
    EXPECT_TRUE(next.isActive());
    EXPECT_EQ(next.duration(), 1.0f);
    tweenPass(0.5f, 2);
    EXPECT_EQ(second, (std::vector<float>{5.0f, 10.0f}));
    EXPECT_EQ(first.size(), 2u);
    EXPECT_FALSE(next.isActive());
}

TEST_F(TweenFixture, ACallbackMayReplaceItselfAndOtherwiseStays) {
    std::vector<int> calls;
    Tween h = Tweens::value(0.0f, 1.0f, 0.25f, [](float) {}).setLoops(4);
    // The callback is attached in a separate statement because it captures h by value, and h must
    // already hold its tween by then.
    h.onLoop([&calls, h]() mutable {
        calls.push_back(1);
        // The replacement is made through a local copy, so the call does not depend on a handle
        // stored inside the callback being replaced.
        Tween self = h;
        self.onLoop([&calls] { calls.push_back(2); });  // from the second play on
    });
    tweenPass(0.25f, 4);
    // Four plays end, the last one included: the first calls the original callback and the other
    // three call its replacement.
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 2}));
}

}  // namespace
