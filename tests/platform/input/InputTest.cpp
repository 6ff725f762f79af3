// Keys, pointers and fingers as game code sees them after step 2 of each frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Touch.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// An identity to join callbacks under. The callbacks refer to locals of a test, and the owner dies
// with those locals; a channel skips callbacks whose owner is gone, so a later test does not run
// them.
struct Owner : Trackable {};

// Googletest builds a new fixture for each test, so each one starts with its own engine. Events
// sent through io() only wait; t.step() runs the frame that makes them visible to Input and Touch.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override { t.start(); }
    test::TestEngine t{false};
    HeadlessBackend& io() { return t.backend(); }
};

// The three answers for one key in one frame, in the order down, held, up. Comparing them together
// also catches an edge that is reported when it should not be.
struct KeyState {
    bool down, held, up;
    bool operator==(const KeyState&) const = default;
};
KeyState keyState(KeyCode k) {
    return {Input::getKeyDown(k), Input::getKey(k), Input::getKeyUp(k)};
}

TEST_F(InputFixture, KeyGoesDownIsHeldAndGoesUpAcrossFrames) {
    io().pressKey(KeyCode::A);
    EXPECT_EQ(keyState(KeyCode::A), (KeyState{false, false, false}));  // not before the next step 2
    t.step();
    EXPECT_EQ(keyState(KeyCode::A), (KeyState{true, true, false}));
    EXPECT_TRUE(Input::anyKeyDown());
    t.step();
    EXPECT_EQ(keyState(KeyCode::A), (KeyState{false, true, false}));
    io().pressKey(KeyCode::A);  // auto-repeat of a held key is not a new press
    t.step();
    EXPECT_EQ(keyState(KeyCode::A), (KeyState{false, true, false}));
    // In the frame of the release, held is already false while up is true; the frame after that
    // reports neither.
    io().releaseKey(KeyCode::A);
    t.step();
    EXPECT_EQ(keyState(KeyCode::A), (KeyState{false, false, true}));
    t.step();
    EXPECT_EQ(keyState(KeyCode::A), (KeyState{false, false, false}));
    EXPECT_FALSE(Input::anyKey());
}

// A tap shorter than a frame must not get lost, so both edges are reported although the key is no
// longer held at the end. Game code therefore cannot take getKeyDown to mean that getKey is true
// as well.
TEST_F(InputFixture, PressAndReleaseInOneFrameReportBothEdges) {
    io().pressKey(KeyCode::F3);
    io().releaseKey(KeyCode::F3);
    t.step();
    EXPECT_EQ(keyState(KeyCode::F3), (KeyState{true, false, true}));
    EXPECT_FALSE(Input::getKeyDown(KeyCode::F4));
}

TEST(KeyNames, RoundTripAndAliases) {
    // Each code from 1 up must have a name that reads back as that same code, so a key added
    // without its own name fails here. Code 0 is left out.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto k = static_cast<KeyCode>(i);
        EXPECT_EQ(keyCodeFromName(keyName(k)), k) << keyName(k);
    }
    // Names are read without regard to case, and several spellings may lead to one key. An unknown
    // name gives nullopt instead of some default key.
    EXPECT_EQ(keyCodeFromName("f3"), KeyCode::F3);
    EXPECT_EQ(keyCodeFromName("Up"), KeyCode::UpArrow);
    EXPECT_EQ(keyCodeFromName("esc"), KeyCode::Escape);
    EXPECT_EQ(keyCodeFromName("7"), KeyCode::Alpha7);
    EXPECT_EQ(keyCodeFromName("PgUp"), KeyCode::PageUp);
    EXPECT_EQ(keyCodeFromName("equals"), KeyCode::Plus);
    EXPECT_EQ(keyCodeFromName("Hyper"), std::nullopt);
}

// A copy of the finger's values at the moment of the callback, which itself only gets a reference
// to the finger.
struct Seen {
    std::string what;
    int index;
    Vec2 pos, delta;
};

TEST_F(InputFixture, FingerNotificationsCarryPositionsAndFrameDeltas) {
    Owner owner;
    std::vector<Seen> seen;
    // Builds one callback per notification. what is captured by value because the inner lambda
    // outlives this call; seen by reference because all three callbacks add to the same list,
    // which keeps their order.
    auto record = [&](const char* what) {
        return [&seen, what](const Finger& f) {
            seen.push_back({what, f.index, f.screenPosition, f.screenDelta});
        };
    };
    Touch::onFingerDown.join(owner, "down", record("down"));
    Touch::onFingerUpdate.join(owner, "update", record("update"));
    Touch::onFingerUp.join(owner, "up", record("up"));
    // Hands out the list and empties it, so each check sees only what came since the last one.
    auto take = [&] {
        auto out = seen;
        seen.clear();
        return out;
    };
    auto expect = [](const std::vector<Seen>& got, const std::vector<Seen>& want) {
        // A failed ASSERT leaves only this lambda, not the whole test, but that is enough to keep
        // the loop from reading past the end of want.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].what, want[i].what) << i;
            EXPECT_EQ(got[i].index, want[i].index) << i;
            EXPECT_EQ(got[i].pos, want[i].pos) << i;
            EXPECT_EQ(got[i].delta, want[i].delta) << i;
        }
    };

    io().pointerDown({100, 200}, 1);
    t.step();
    // A new finger gets "down" and then "update" in the same frame, both with no movement since
    // there is no earlier position.
    expect(take(), {{"down", 0, {100, 200}, {0, 0}}, {"update", 0, {100, 200}, {0, 0}}});
    EXPECT_EQ(Input::touchCount(), 1);

    // Two moves in one frame: the delta is the whole movement since the last frame.
    io().pointerMove({120, 190}, 1);
    io().pointerMove({130, 180}, 1);
    t.step();
    expect(take(), {{"update", 0, {130, 180}, {30, -20}}});

    t.step();  // held still: still updated, with no movement
    expect(take(), {{"update", 0, {130, 180}, {0, 0}}});
    // The age is 0 in the frame of the touch and has grown by one kDt in each of the two frames
    // since.
    EXPECT_NEAR(Touch::finger(0)->age, 2 * test::TestEngine::kDt, 1e-6);
    // The swipe is measured from where the finger went down, (130, 180) - (100, 200), so it stays
    // while the frame's own delta is zero.
    EXPECT_EQ(Touch::finger(0)->swipeDelta(), Vec2(30, -20));

    io().pointerUp({135, 180}, 1);
    t.step();
    // The last frame brings "up" without an "update", and its delta still holds the final
    // movement, 135 - 130 = 5.
    expect(take(), {{"up", 0, {135, 180}, {5, 0}}});
    // Both counts drop in the frame of the lift, while fingers() goes on listing the lifted finger
    // until the next step.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Touch::fingerCount(), 0);
    t.step();
    EXPECT_TRUE(Touch::fingers().empty());
    EXPECT_TRUE(take().empty());
}

TEST_F(InputFixture, LeavingANotificationByOwnerAndKeyStopsOnlyThatCallback) {
    Owner a, b;
    int aDown = 0, aOther = 0, bDown = 0;
    // Two keys under one owner and one key under two owners: only the callback that matches both
    // owner and key may go.
    Touch::onFingerDown.join(a, "Deactive", [&](const Finger&) { ++aDown; });
    Touch::onFingerDown.join(a, "Other", [&](const Finger&) { ++aOther; });
    Touch::onFingerDown.join(b, "Deactive", [&](const Finger&) { ++bDown; });
    Touch::onFingerDown.leave(a, "Deactive");
    io().pointerDown({10, 10}, 1);
    t.step();
    EXPECT_EQ(aDown, 0);
    EXPECT_EQ(aOther, 1);
    EXPECT_EQ(bDown, 1);
}

TEST_F(InputFixture, MouseIsFingerZeroAndTouchesTakeTheLowestFreeIndex) {
    io().pointerDown({50, 60});  // mouse, left button
    t.step();
    ASSERT_EQ(Touch::fingers().size(), 1u);
    EXPECT_TRUE(Touch::fingers()[0].isMouse());
    EXPECT_EQ(Touch::fingers()[0].index, 0);
    EXPECT_TRUE(Input::getMouseButtonDown(kMouseLeft));
    EXPECT_EQ(Input::touchCount(), 0);  // the mouse is a finger, not a touch
    io().pointerUp({50, 60});
    io().pointerDown({10, 10}, 7);
    io().pointerDown({20, 20}, 8);
    t.step();
    // The mouse finger is lifted this frame and still holds index 0.
    std::vector<std::pair<int, int>> idx;
    for (const Finger& f : Touch::fingers())
        idx.push_back({f.pointerId, f.index});
    // Since the mouse still occupies 0, the touches get 1 and 2 in the order they went down.
    EXPECT_EQ(idx, (std::vector<std::pair<int, int>>{{0, 0}, {7, 1}, {8, 2}}));
    io().pointerUp({10, 10}, 7);
    t.step();
    io().pointerDown({30, 30}, 9);
    t.step();
    ASSERT_NE(Touch::finger(0), nullptr);
    // Index 0 is free by now and goes to pointer 9. An index is handed out again, so over time
    // pointerId and index name different things.
    EXPECT_EQ(Touch::finger(0)->pointerId, 9);
}

TEST_F(InputFixture, FirstTouchActsAsTheLeftMouseButton) {
    io().pointerDown({300, 400}, 1);
    io().pointerDown({500, 600}, 2);
    t.step();
    EXPECT_TRUE(Input::getMouseButtonDown(kMouseLeft));
    // The position comes from the touch that went down first, not from the latest one.
    EXPECT_EQ(Input::mousePosition(), Vec2(300, 400));
    io().pointerMove({310, 420}, 1);
    io().pointerUp({500, 600}, 2);  // the second touch leaves: the button stays held
    t.step();
    EXPECT_TRUE(Input::getMouseButton(kMouseLeft));
    EXPECT_EQ(Input::mousePosition(), Vec2(310, 420));
    io().pointerUp({310, 420}, 1);
    t.step();
    EXPECT_TRUE(Input::getMouseButtonUp(kMouseLeft));
    EXPECT_FALSE(Input::getMouseButton(kMouseLeft));
}

TEST_F(InputFixture, PointerHookSeesEveryPointerEventInOrder) {
    Owner ui;
    std::vector<std::string> got;
    InputSystem::get().pointerEvents().join(ui, "feed", [&](const PointerEvent& e) {
        const char* ph = e.phase == PointerEvent::Phase::Down ? "down"
                         : e.phase == PointerEvent::Phase::Up ? "up"
                                                              : "move";
        // The text holds the phase, the pointer id, the horizontal delta and whether the pointer
        // is pressed.
        got.push_back(std::string(ph) + " " + std::to_string(e.pointerId) + " " +
                      std::to_string(int(e.delta.x)) + (e.pressed ? " pressed" : ""));
    });
    io().pointerMove({10, 0});  // a hovering mouse
    io().pointerDown({10, 0}, kMousePointerId, kMouseRight);
    io().pointerDown({100, 0}, 3);
    io().pointerMove({104, 0}, 3);
    io().pointerUp({104, 0}, 3);
    io().pointerUp({10, 0}, kMousePointerId, kMouseRight);
    t.step();
    // Deltas here belong to single events, not to the frame: the mouse hovers from 0 to 10 and
    // touch 3 moves from 100 to 104. An "up" already counts as not pressed.
    EXPECT_EQ(got, (std::vector<std::string>{"move 0 10", "down 0 0 pressed", "down 3 0 pressed",
                                             "move 3 4 pressed", "up 3 0", "up 0 0"}));
    EXPECT_TRUE(Touch::fingers().size() == 1u &&
                Touch::fingers()[0].pointerId == 3);  // right button: no finger
}

TEST_F(InputFixture, LosingFocusLetsGoOfEverything) {
    Owner owner;
    int ups = 0;
    Touch::onFingerUp.join(owner, "up", [&](const Finger&) { ++ups; });
    io().pressKey(KeyCode::W);
    io().pointerDown({10, 10}, 1);
    io().pressGamepadButton(GamepadButton::South);
    t.step();
    // No release is sent for the key, the touch or the gamepad button. Losing focus has to produce
    // those edges itself, so that code waiting for a release gets one.
    io().setFocus(false);
    t.step();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::getKey(KeyCode::W));
    EXPECT_TRUE(Input::getGamepadButtonUp(GamepadButton::South));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(InputSystem::get().focused());
}

TEST_F(InputFixture, StrayEventsChangeNothing) {
    io().pointerMove({5, 5}, 4);  // a touch never seen going down
    io().pointerUp({5, 5}, 4);
    io().releaseKey(KeyCode::Q);
    // Button 9 is neither stored nor turned into a finger, and asking for it below simply answers
    // false.
    io().queueInput(InputEvent::pointerDown({1, 1}, kMousePointerId, 9));  // no such mouse button
    t.step();
    EXPECT_TRUE(Touch::fingers().empty());
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Q));
    EXPECT_FALSE(Input::getMouseButton(9));
}

TEST_F(InputFixture, RumbleRequestWaitsForTheBackend) {
    t.step();
    Input::rumble(2.0f, 0.15f);
    auto r = InputSystem::get().takeRumble();
    ASSERT_TRUE(r.has_value());
    // A strength of 2 is cut to 1 while the duration passes unchanged. Taking the request also
    // removes it, so one rumble is not played twice.
    EXPECT_FLOAT_EQ(r->strength, 1.0f);
    EXPECT_FLOAT_EQ(r->seconds, 0.15f);
    EXPECT_FALSE(InputSystem::get().takeRumble().has_value());
}

}  // namespace
