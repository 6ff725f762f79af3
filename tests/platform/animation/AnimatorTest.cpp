// The Animator: parameters, transitions, blending, events and poses, frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Records the animation events it receives, with the frame they arrived in.
class Receiver : public Component {
public:
    std::vector<std::string> log;
    std::function<void()> onHit;
    Receiver() {
        defineOperation("Hit", [this] {
            // Each entry pairs the event name with the engine's frame number, so "Hit@7" says the
            // event was delivered during the seventh step after the start.
            log.push_back("Hit@" + std::to_string(Time::frameCount()));
            // The entry is logged before the hook runs, so a hook that disables the hero or swaps
            // the controller still leaves its own hit in the log.
            if (onHit) onHit();
        });
        defineOperation("End", [this] { log.push_back("End@" + std::to_string(Time::frameCount())); });
    }
    // rfind with position 0 can match only at the start of an entry, so this counts entries by
    // event name, whatever frame follows the '@'.
    int count(const std::string& prefix) const {
        int n = 0;
        for (auto& l : log)
            n += l.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

// For a pure x rotation q.x is sin(a/2) and q.w is cos(a/2), so atan2 gives half the angle with
// its sign: x = -0.5 and w = 0.866 give -60. With any turn about y or z mixed in, the result no
// longer means the pitch.
float pitchDegrees(const Quat& q) {
    // Angle of a rotation about x, signed.
    return 2.0f * std::atan2(q.x, q.w) * math::kRad2Deg;
}

// A single key keeps the body at one height for the whole clip, so the body's y tells which state
// is showing, or how much weight it has in a blend. The length still matters for exit times and
// for the loop length of a blend.
std::shared_ptr<AnimationClip> holdClip(const std::string& name, float y, float length = 1.0f,
                                        bool loop = true) {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    c->addPositionCurve("Body", {{0.0f, Vec3(0, y, 0)}});
    return c;
}

// Every test starts with the chain Hero, Body, HammerPivot. The animator and the receiver both sit
// on Hero, while the clips move the two children by name.
struct AnimatorFixture : ::testing::Test {
    test::TestEngine t{false};
    GameObject* hero = nullptr;
    Transform* body = nullptr;
    Transform* pivot = nullptr;
    Animator* anim = nullptr;
    Receiver* rx = nullptr;

    std::shared_ptr<AnimationClip> swing;

    void SetUp() override {
        t.start();
        hero = GameObject::create("Hero");
        body = &GameObject::create("Body", &hero->transform())->transform();
        pivot = &GameObject::create("HammerPivot", body)->transform();
        rx = hero->addComponent<Receiver>();
        anim = hero->addComponent<Animator>();

        swing = std::make_shared<AnimationClip>("Swing", 0.7f, true);
        // The pitch covers 140 degrees in 0.35 s and returns in the same time. The first and last
        // keys are equal, so the loop wraps without a jump.
        swing->addEulerCurve("HammerPivot", {{0.0f, {-60, 0, 0}}, {0.35f, {80, 0, 0}}, {0.7f, {-60, 0, 0}}});
        // End lies exactly on the clip's length, so it has to fire on the frame that completes a
        // loop and must be neither lost nor doubled by the wrap.
        swing->addEvent(0.35f, "Hit").addEvent(0.7f, "End");
    }

    // Each call builds a fresh controller around the shared swing clip. Multiplier starts at 1, so
    // the clip plays at its own speed until a test changes it.
    std::shared_ptr<AnimatorController> swingController() {
        auto c = std::make_shared<AnimatorController>("Test");
        c->addFloat("Multiplier", 1.0f).addBool("Attack");
        c->addState("Swing", swing).setSpeedParameter("Multiplier");
        return c;
    }
};

TEST_F(AnimatorFixture, EventsFireOncePerLoopAtTheirFrames) {
    anim->setController(swingController());
    t.step(28, 0.05);  // 0.35 s = 7 frames, 0.7 s = 14 frames
    EXPECT_EQ(rx->log, (std::vector<std::string>{"Hit@7", "End@14", "Hit@21", "End@28"}));
    EXPECT_EQ(anim->currentStateName(), "Swing");
    // The normalized time keeps counting over loops instead of wrapping to 0..1: 1.4 s of a 0.7 s
    // clip reads 2.
    EXPECT_NEAR(anim->normalizedTime(), 2.0f, 1e-4f);
}

TEST_F(AnimatorFixture, EventsFireWhenAFrameJumpsOverThem) {
    anim->setController(swingController());
    t.step(7, 0.1);  // 0.35 lies between frames 3 and 4, 0.7 is reached on frame 7
    EXPECT_EQ(rx->log, (std::vector<std::string>{"Hit@4", "End@7"}));
    // One long evaluation passes five event times: each fires once, in order.
    rx->log.clear();
    // The End at 0.7 s already fired on frame 7 and must not fire again, so an evaluation leaves
    // out the time it starts from and includes the time it reaches.
    anim->evaluate(1.4f);  // 0.7 -> 2.1 s: hits at 1.05 and 1.75, ends at 1.4 and 2.1
    EXPECT_EQ(rx->count("Hit"), 2);
    EXPECT_EQ(rx->count("End"), 2);
    // A wrong size stops the test here, before the entries are indexed.
    ASSERT_EQ(rx->log.size(), 4u);
    EXPECT_EQ(rx->log[0].substr(0, 3), "Hit");
    EXPECT_EQ(rx->log[1].substr(0, 3), "End");
}

TEST_F(AnimatorFixture, MultiplierTwoHalvesTheSwingPeriod) {
    // Giving the animator a new controller restarts the swing, so both runs begin at clip time 0.
    // The multiplier is set afterwards because it is a parameter of that controller.
    auto ends = [&](float multiplier) {
        rx->log.clear();
        anim->setController(swingController());
        anim->setFloat("Multiplier", multiplier);
        t.step(56, 0.025);
        std::vector<std::string> out;
        for (auto& l : rx->log)
            if (l.rfind("End", 0) == 0) out.push_back(l);
        return out;
    };
    const auto normal = ends(1.0f);
    const auto fast = ends(2.0f);
    ASSERT_EQ(normal.size(), 2u);  // 56 frames = 1.4 s = two swings
    // At double speed the same 1.4 s covers 2.8 s of clip time, which is four swings of 0.7 s.
    ASSERT_EQ(fast.size(), 4u);
    auto frameOf = [](const std::string& s) { return std::stoi(s.substr(s.find('@') + 1)); };
    // The frame counter runs on from the first run into the second, so only distances between ends
    // can be compared: 0.7 / 0.025 = 28 frames, and half of that at double speed.
    EXPECT_EQ(frameOf(normal[1]) - frameOf(normal[0]), 28);
    EXPECT_EQ(frameOf(fast[1]) - frameOf(fast[0]), 14);
}

TEST_F(AnimatorFixture, PoseIsWrittenToTheChildTransform) {
    anim->setController(swingController());
    t.step(1, 0.05);
    const float early = pitchDegrees(pivot->localRotation());
    // The pose is interpolated linearly between keys: one seventh of the way from -60 to 80 is -40
    // degrees.
    EXPECT_NEAR(early, -60.0f + 140.0f * (0.05f / 0.35f), 0.5f);
    t.step(6, 0.05);  // 0.35 s: smashed
    EXPECT_NEAR(pitchDegrees(pivot->localRotation()), 80.0f, 0.5f);
    t.step(7, 0.05);  // 0.7 s: raised again
    EXPECT_NEAR(pitchDegrees(pivot->localRotation()), -60.0f, 0.5f);
    // The body is not animated by this controller and stays where the game puts it.
    body->setLocalPosition(Vec3(0, 0.5f, 0));
    // The clip has no curve for Body, so three more frames must leave the position just set
    // untouched.
    t.step(3, 0.05);
    EXPECT_EQ(body->localPosition(), Vec3(0, 0.5f, 0));
}

TEST_F(AnimatorFixture, TransitionsFollowBoolAndFloatConditions) {
    auto c = std::make_shared<AnimatorController>("Moves");
    c->addFloat("Speed").addBool("Attack").addTrigger("Hop");
    c->addState("Idle", holdClip("Idle", 0.0f));
    c->addState("Walk", holdClip("Walk", 1.0f));
    c->addState("Swing", swing);
    c->addState("Hop", holdClip("Hop", 2.0f, 0.5f, false));
    c->addTransition("Idle", "Walk").whenGreater("Speed", 0.1f);
    c->addTransition("Walk", "Idle").whenLess("Speed", 0.1f);
    // This transition can be taken from whatever state is current, so neither Idle nor Walk needs
    // its own way to Swing.
    c->addAnyStateTransition("Swing").whenTrue("Attack");
    c->addTransition("Swing", "Idle").whenFalse("Attack");
    c->addAnyStateTransition("Hop").whenTrigger("Hop");
    // The exit time is in plays of the clip, not seconds: 1.0 means the end of the 0.5 s hop. No
    // parameter is involved.
    c->addTransition("Hop", "Idle").exitAt(1.0f);
    anim->setController(c);
    EXPECT_EQ(anim->currentStateName(), "Idle");

    anim->setFloat("Speed", 0.5f);
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Walk");  // set before the frame: taken in that frame
    // Without a fade, the new state's pose is written in the same frame in which the transition is
    // taken.
    EXPECT_FLOAT_EQ(body->localPosition().y, 1.0f);
    anim->setBool("Attack", true);
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Swing");
    t.step(3);
    EXPECT_EQ(anim->currentStateName(), "Swing");  // any-state transitions do not restart it
    anim->setBool("Attack", false);
    // Speed has to drop too: at 0.5 the way from Idle to Walk would be open and the state would
    // move on.
    anim->setFloat("Speed", 0.0f);
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Idle");

    // A trigger is used up by the transition; the exit time returns after one play.
    anim->setTrigger("Hop");
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Hop");
    t.step(10, 0.05);  // 0.55 s in all: past the end of the 0.5 s hop
    EXPECT_EQ(anim->currentStateName(), "Idle");
    // A trigger that was still set would pull the animator back into Hop through the any-state
    // transition during these frames.
    t.step(5);
    EXPECT_EQ(anim->currentStateName(), "Idle");
}

// Conditions need testing again when a parameter changes and also when the state changes. The
// steps below separate the two, since a transition can become possible without any new parameter
// value.
TEST_F(AnimatorFixture, TransitionsWakeUpForANewStateOrAChangedParameter) {
    auto c = std::make_shared<AnimatorController>("Moves");
    c->addFloat("Speed").addBool("Attack");
    c->addState("Idle", holdClip("Idle", 0.0f));
    c->addState("Walk", holdClip("Walk", 1.0f));
    c->addState("Swing", swing);
    c->addTransition("Idle", "Walk").whenGreater("Speed", 0.1f);
    c->addTransition("Walk", "Swing").whenTrue("Attack");
    anim->setController(c);
    anim->setBool("Attack", true);  // Idle has no way to Swing: nothing happens
    t.step(3);
    EXPECT_EQ(anim->currentStateName(), "Idle");
    anim->setBool("Attack", true);  // the same value again
    anim->setFloat("Speed", 0.5f);
    t.step();
    // Attack is already true, yet the animator stops in Walk for this frame: a frame takes one
    // transition, and the way on to Swing waits for the next.
    EXPECT_EQ(anim->currentStateName(), "Walk");
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Swing") << "entering Walk tests Walk's own ways";
    // Attack is still true from before, so only the change of state can cause the test that leads
    // back to Swing.
    anim->play("Walk");  // a state given from outside, parameters unchanged
    t.step();
    EXPECT_EQ(anim->currentStateName(), "Swing");
}

TEST_F(AnimatorFixture, AwayFromTheViewACrowdAnimatorMovesOnItsOwnFramesAndKeepsPace) {
    GameObject* eye = GameObject::create("Eye");
    eye->setTag("MainCamera");
    eye->addComponent<Camera>();                   // at the origin, looking along +z
    hero->transform().setPosition(Vec3(0, 0, 8));  // in view
    anim->setController(swingController());
    anim->setCulling(AnimatorCulling::ReduceWhenAway);
    auto* away = GameObject::create("Away");
    away->transform().setPosition(Vec3(0, 0, -8));  // behind the eye
    auto* awayPivot =
        &GameObject::create("HammerPivot", &GameObject::create("Body", &away->transform())->transform())
             ->transform();
    auto* awayRx = away->addComponent<Receiver>();
    auto* awayAnim = away->addComponent<Animator>();
    awayAnim->setController(swingController());
    awayAnim->setCulling(AnimatorCulling::ReduceWhenAway);
    auto* always = GameObject::create("Always");
    always->transform().setPosition(Vec3(0, 0, -8));
    // This one gets the same children so that the swing has a pivot to move. Its culling mode is
    // left at the default, which makes it the control for the two that ask for reduction.
    GameObject::create("HammerPivot", &GameObject::create("Body", &always->transform())->transform());
    auto* alwaysAnim = always->addComponent<Animator>();
    alwaysAnim->setController(swingController());
    // One frame passes before counting, so that the comparisons start from animators that are
    // already running.
    t.step();
    int awayMoves = 0, nearMoves = 0, alwaysMoves = 0;
    for (int f = 0; f < 40; ++f) {
        // The swing never rests, so an evaluated frame always changes the rotation. At 1/60 s a
        // step the turning point at 0.35 s falls exactly on frame 21, so no two neighbouring
        // frames mirror each other around it.
        const Quat a = awayPivot->localRotation(), n = pivot->localRotation();
        const float alwaysBefore = alwaysAnim->normalizedTime();
        t.step();
        awayMoves += awayPivot->localRotation() != a ? 1 : 0;
        nearMoves += pivot->localRotation() != n ? 1 : 0;
        alwaysMoves += alwaysAnim->normalizedTime() != alwaysBefore ? 1 : 0;
    }
    EXPECT_EQ(nearMoves, 40);
    EXPECT_EQ(alwaysMoves, 40) << "only animators that ask for it slow down";
    // The expected count is one move per kAwayFrames frames, by integer division: a value of 4
    // would give 10 moves in the 40 frames.
    EXPECT_EQ(awayMoves, 40 / Animator::kAwayFrames);
    // Its events still come, a frame or three late at most, and back in view it has caught up.
    EXPECT_GE(awayRx->count("Hit"), rx->count("Hit") - 1);
    away->transform().setPosition(Vec3(0, 0, 8));
    t.step();
    // Both swings began in the same frame at the same speed. Equal times therefore show that the
    // skipped frames were added up rather than dropped.
    EXPECT_NEAR(awayAnim->normalizedTime(), anim->normalizedTime(), 1e-4f);
    EXPECT_EQ(awayPivot->localRotation(), pivot->localRotation());
}

TEST_F(AnimatorFixture, BlendTreeWeighsItsClipsBySpeed) {
    auto walk = holdClip("Walk", 0.0f, 1.0f);
    auto run = holdClip("Run", 1.0f, 0.5f);
    auto c = std::make_shared<AnimatorController>("Blend");
    c->addFloat("Speed");
    // The clips are listed with the higher threshold first, so the blend cannot rely on the order
    // given. Run holds y = 1 and walk y = 0, which makes the body's height equal to run's weight:
    // speed 0.25 gives 0.25. Speeds outside 0..1 take the nearest end.
    c->addBlendState("Move", "Speed", {{run, 1.0f}, {walk, 0.0f}});
    anim->setController(c);
    struct Case {
        float speed, y;
    };
    for (Case k :
         {Case{0.0f, 0.0f}, Case{0.25f, 0.25f}, Case{0.5f, 0.5f}, Case{3.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
        anim->setFloat("Speed", k.speed);
        t.step();
        EXPECT_NEAR(body->localPosition().y, k.y, 1e-5f) << "speed " << k.speed;
    }
    // Halfway between a 1 s and a 0.5 s clip, one loop lasts 0.75 s.
    anim->setFloat("Speed", 0.5f);
    // Playing the state that is already current restarts it, which clears the time gathered in the
    // loop above.
    anim->play("Move");
    t.step(15, 0.05);
    // The lengths are averaged by weight, 0.5 x 1 + 0.5 x 0.5 = 0.75 s, and 15 frames of 0.05 s
    // cover that once. Averaging the playback rates instead would give a loop of about 0.67 s and
    // a reading near 1.125.
    EXPECT_NEAR(anim->normalizedTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorFixture, CrossFadeBlendsFromTheShownPose) {
    auto c = std::make_shared<AnimatorController>("Fade");
    c->addBool("Up");
    c->addState("Down", holdClip("Down", 0.0f));
    c->addState("Up", holdClip("Up", 1.0f));
    c->addTransition("Down", "Up").whenTrue("Up").fade(0.2f);
    anim->setController(c);
    // This frame shows Down at y = 0, the pose the fade starts from.
    t.step();
    anim->setBool("Up", true);
    t.step(2, 0.05);
    EXPECT_TRUE(anim->isInTransition());
    // The frame that takes the transition already counts towards the fade: two frames of 0.05 s
    // are half of 0.2 s, so the height is halfway from 0 to 1.
    EXPECT_NEAR(body->localPosition().y, 0.5f, 1e-4f);
    t.step(2, 0.05);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_FLOAT_EQ(body->localPosition().y, 1.0f);
}

TEST_F(AnimatorFixture, RelativeCurvesMoveFromTheRestPose) {
    // The rest position is set before the controller is given, so that the animator finds 0.9 as
    // the base for the relative curve.
    body->setLocalPosition(Vec3(0, 0.9f, 0));
    auto bob = std::make_shared<AnimationClip>("Bob", 1.0f, true);
    bob->addPositionCurve("Body", {{0.0f, Vec3(0)}, {0.5f, Vec3(0, 0.1f, 0)}, {1.0f, Vec3(0)}},
                          {.relative = true});
    auto c = std::make_shared<AnimatorController>("Bob");
    c->addState("Bob", bob);
    anim->setController(c);
    t.step(10, 0.05);
    // At 0.5 s the curve adds its peak of 0.1 to the rest height of 0.9. Read as an absolute curve
    // it would put the body at 0.1.
    EXPECT_NEAR(body->localPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedOnceAndHarmless) {
    anim->setController(swingController());
    LogCapture log;
    anim->setFloat("Sped", 1.0f);
    anim->setFloat("Sped", 2.0f);
    // Reading an unknown name gives false and adds no message, so two writes and one read of
    // 'Sped' leave a single log entry.
    EXPECT_FALSE(anim->getBool("Sped"));
    anim->setBool("Multiplier", true);  // wrong type
    anim->play("Nowhere");
    EXPECT_EQ(log.count("'Sped'"), 1);
    EXPECT_EQ(log.count("'Multiplier' is a float"), 1);
    EXPECT_EQ(log.count("'Nowhere'"), 1);
    // The write of the wrong type was refused and the float keeps its default. The failed play
    // likewise leaves Swing running.
    EXPECT_FLOAT_EQ(anim->getFloat("Multiplier"), 1.0f);
    EXPECT_EQ(anim->currentStateName(), "Swing");

    // A controller whose names do not resolve reports them once and runs what it can.
    auto bad = std::make_shared<AnimatorController>("Bad");
    bad->addState("A", swing);
    // This transition has two bad names, its target state and its parameter. The next one has a
    // valid target but repeats the bad parameter, which must not be reported a second time.
    bad->addTransition("A", "B").whenTrue("Missing");
    bad->addTransition("A", "A").whenTrue("Missing");
    Animator* second = GameObject::create("Other")->addComponent<Animator>();
    // Two animators share the one controller, and the counts of 1 below show that its bad names
    // are not reported again for the second.
    second->setController(bad);
    anim->setController(bad);
    EXPECT_EQ(log.count("no state of that name"), 1);
    EXPECT_EQ(log.count("unknown parameter 'Missing'"), 1);
    // Giving the controller does not look up the transforms yet, so a missing one is first
    // reported when the frames run.
    EXPECT_EQ(log.count("no transform at 'HammerPivot'"), 0);
    t.step(3);
    EXPECT_EQ(log.count("no transform at 'HammerPivot'"), 1);  // "Other" has no pivot; logged once
}

TEST_F(AnimatorFixture, EventHandlersMayStopTheAnimator) {
    anim->setController(swingController());
    // The hero is switched off from inside the animator's own evaluation, which must then stop
    // instead of going on to the next event time.
    rx->onHit = [&] { hero->setActive(false); };
    anim->evaluate(2.0f);  // would pass three hits and two ends
    EXPECT_EQ(rx->log.size(), 1u);
    // Disabling takes the animator out of the system at once, without waiting for a frame.
    EXPECT_EQ(AnimatorSystem::current().count(), 0u);
    // Enabled again, it starts over in the default state.
    rx->onHit = nullptr;
    hero->setActive(true);
    EXPECT_EQ(AnimatorSystem::current().count(), 1u);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f);
    // A handler that swaps the controller ends the old clip's events there.
    auto other = std::make_shared<AnimatorController>("Other");
    other->addState("Still", holdClip("Still", 0.25f));
    rx->onHit = [&] { anim->setController(other); };
    anim->evaluate(2.0f);
    // One entry is left from the first evaluation and one is new: the swap happens at the hit at
    // 0.35 s, and the rest of the 2 s adds no more from the swing.
    EXPECT_EQ(rx->log.size(), 2u);
    EXPECT_EQ(anim->currentStateName(), "Still");
    // The new controller's pose is written before the evaluation returns, so no frame shows a
    // leftover of the swing.
    EXPECT_FLOAT_EQ(body->localPosition().y, 0.25f);
    // The count is read only after a further step, which carries the destruction through. The
    // fixture's pointers to the hero and its components must not be used from here on.
    destroy(hero);
    t.step();
    EXPECT_EQ(AnimatorSystem::current().count(), 0u);
}

TEST_F(AnimatorFixture, ReversedOneShotWithSyncedTime) {
    auto open = std::make_shared<AnimationClip>("Open", 0.6f, false);
    // The gate turns 90 degrees in 0.6 s, or 150 degrees a second, which gives the angles expected
    // below.
    open->addEulerCurve("Body", {{0.0f, {0, 0, 0}}, {0.6f, {0, 90, 0}}});
    auto c = std::make_shared<AnimatorController>("Gate");
    c->addBool("Open");
    c->addState("Opening", open);
    c->addState("Closing", open).setSpeed(-1.0f);
    // Opening was added first and would be the starting state without this line.
    c->setDefaultState("Closing");
    // Carrying the clip time over lets a gate that is partly open turn back from its present
    // angle. Without it, closing would not begin at the angle that opening had reached.
    c->addTransition("Opening", "Closing").whenFalse("Open").syncTime();
    c->addTransition("Closing", "Opening").whenTrue("Open").syncTime();
    anim->setController(c);
    auto yaw = [&] { return math::toEuler(body->localRotation()).y; };
    t.step(2, 0.05);
    EXPECT_NEAR(yaw(), 0.0f, 1e-3f);  // closing and already closed: stays shut
    anim->setBool("Open", true);
    t.step(4, 0.05);  // 0.2 of 0.6 s
    EXPECT_NEAR(yaw(), 30.0f, 0.01f);
    anim->setBool("Open", false);
    t.step(2, 0.05);  // turns back from where it was
    // Two frames backwards take 0.1 x 150 = 15 degrees off the 30 reached.
    EXPECT_NEAR(yaw(), 15.0f, 0.01f);
    t.step(10, 0.05);
    // The backward run stops at the clip's start. Rounding there can give a yaw just under 360, so
    // it is shifted before wrapping: 359.995 becomes 539.995, wraps to 179.995 and reads as
    // -0.005.
    EXPECT_NEAR(math::wrapDegrees(yaw() + 180.0f) - 180.0f, 0.0f, 0.01f);
}

}  // namespace
