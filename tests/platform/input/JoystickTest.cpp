// The floating joystick: touch drags, keyboard, gamepad, UI fingers and the override.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/input/Joystick.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Each part of a diagonal of length 1, that is 1 / sqrt(2).
constexpr float kRoot2 = 0.70710678f;

class JoystickFixture : public ::testing::Test {
protected:
    void SetUp() override {
        t.start();
        stick = GameObject::create("Joystick")->addComponent<Joystick>();
    }
    HeadlessBackend& io() { return t.backend(); }
    // Compares with a small tolerance because the axes come from divisions and square roots; why
    // names the failing row.
    void expectAxes(Vec2 want, const char* why = "") {
        EXPECT_NEAR(stick->horizontal(), want.x, 1e-5f) << why;
        EXPECT_NEAR(stick->vertical(), want.y, 1e-5f) << why;
    }
    test::TestEngine t{false};
    Joystick* stick = nullptr;
};

TEST_F(JoystickFixture, DragDeflectsWithinTheHandleRange) {
    // 1080 x 1920 is the reference: the handle range is the base radius, 110 px.
    const Vec2 base(540, 960);
    // The base appears under the finger, so the knob starts in its centre and the axes at zero.
    io().pointerDown(base, 1);
    t.step();
    EXPECT_TRUE(stick->visible());
    EXPECT_EQ(stick->baseScreenPosition(), base);
    EXPECT_FLOAT_EQ(stick->baseRadiusPixels(), 110.0f);
    EXPECT_FLOAT_EQ(stick->knobRadiusPixels(), 55.0f);
    expectAxes({0, 0});

    struct Case {
        // offset is the finger's distance from the base and knob the distance expected of the
        // knob, both in pixels.
        Vec2 offset, axes, knob;
        const char* why;
    };
    // An axis is the offset divided by 110: 55 gives 0.5. (200, 200) is about 283 long and is cut
    // to 110, or 77.8 each way. The dead zone includes its edge, 11 / 110 = 0.1, and beyond it
    // values are not rescaled: -22 gives -0.2. The knob follows the finger even inside the dead
    // zone.
    const Case cases[] = {
        {{55, 0}, {0.5f, 0}, {55, 0}, "half way right"},
        {{0, -110}, {0, -1}, {0, -110}, "full down"},
        {{330, 0}, {1, 0}, {110, 0}, "past the edge clamps to 1"},
        {{200, 200}, {kRoot2, kRoot2}, {110 * kRoot2, 110 * kRoot2}, "diagonal clamps the length"},
        {{6, 6}, {0, 0}, {6, 6}, "inside the dead zone (0.077)"},
        {{11, 0}, {0, 0}, {11, 0}, "exactly on the dead zone edge"},
        {{-22, 0}, {-0.2f, 0}, {-22, 0}, "just past it passes unchanged"},
    };
    for (const Case& c : cases) {
        // Each offset counts from the base, not from the previous row, so the rows do not depend
        // on each other.
        io().pointerMove(base + c.offset, 1);
        t.step();
        expectAxes(c.axes, c.why);
        EXPECT_NEAR(stick->knobScreenPosition().x, base.x + c.knob.x, 1e-3f) << c.why;
        EXPECT_NEAR(stick->knobScreenPosition().y, base.y + c.knob.y, 1e-3f) << c.why;
        // Inside the dead zone no source is named, although the finger is still down.
        EXPECT_EQ(stick->source(), c.axes == Vec2(0) ? Joystick::Source::None : Joystick::Source::Touch)
            << c.why;
    }
    EXPECT_EQ(stick->baseScreenPosition(), base);  // floating, not following

    io().pointerUp(base + Vec2(-22, 0), 1);
    t.step();
    expectAxes({0, 0}, "released");
    EXPECT_FALSE(stick->visible());
}

TEST_F(JoystickFixture, AppearsWhereTheNextFingerGoesDownAndScalesWithTheScreen) {
    io().setScreenSize({540, 960});  // half the reference: range 55 px
    // Down and move arrive in one frame. The base must take the point of the press, not the latest
    // position, or the 55 px of movement would be lost.
    io().pointerDown({100, 100}, 1);
    io().pointerMove({155, 100}, 1);
    t.step();
    EXPECT_EQ(stick->baseScreenPosition(), Vec2(100, 100));
    expectAxes({1, 0});
    io().pointerUp({155, 100}, 1);
    // One finger leaves and another lands in the same frame, and the stick moves to the new one.
    // Its 27.5 px of 55 give -0.5.
    io().pointerDown({400, 700}, 2);
    io().pointerMove({400, 672.5f}, 2);
    t.step();
    EXPECT_EQ(stick->baseScreenPosition(), Vec2(400, 700));
    expectAxes({0, -0.5f});
}

TEST_F(JoystickFixture, AxesAreFreshInTheSameFramesUpdate) {
    struct Reader : Component {
        Joystick* j = nullptr;
        // No axis can be -9, so the check also fails if update never ran.
        Vec2 seen{-9.0f};
        // The stick must have worked out its axes before this runs; a stick one frame late would
        // still give 0 here.
        void update() override { seen = j->axes(); }
    };
    auto* r = GameObject::create("reader")->addComponent<Reader>();
    r->j = stick;
    io().pointerDown({540, 960}, 1);
    io().pointerMove({540, 1015}, 1);
    t.step();
    EXPECT_NEAR(r->seen.y, 0.5f, 1e-5f);
}

TEST_F(JoystickFixture, FingerThatStartsOverUiIsIgnored) {
    // A bottom button bar: anything below y = 300 is UI.
    InputSystem::get().setIsOverUi([](Vec2 p) { return p.y < 300.0f; });
    // The press at y = 200 decides that this finger belongs to the UI, and moving to y = 500 later
    // does not change that.
    io().pointerDown({540, 200}, 1);
    io().pointerMove({640, 500}, 1);  // dragging off the button does not call the stick up
    t.step();
    EXPECT_FALSE(stick->visible());
    expectAxes({0, 0});
    io().pointerDown({540, 960}, 2);  // a second finger on open ground does
    io().pointerMove({595, 960}, 2);
    t.step();
    EXPECT_TRUE(stick->visible());
    // The ignored finger still holds index 0, so the one that drives the stick has index 1.
    EXPECT_EQ(stick->fingerIndex(), 1);
    expectAxes({0.5f, 0});
}

TEST_F(JoystickFixture, KeyboardDrivesTheAxes) {
    struct Case {
        std::vector<KeyCode> keys;
        Vec2 axes;
    };
    const Case cases[] = {
        {{KeyCode::W}, {0, 1}},
        {{KeyCode::S}, {0, -1}},
        {{KeyCode::A}, {-1, 0}},
        {{KeyCode::W, KeyCode::D}, {kRoot2, kRoot2}},  // diagonals are not faster
        {{KeyCode::A, KeyCode::D}, {0, 0}},            // opposites cancel
        {{KeyCode::UpArrow, KeyCode::LeftArrow}, {-kRoot2, kRoot2}},
    };
    for (const Case& c : cases) {
        for (KeyCode k : c.keys)
            io().pressKey(k);
        t.step();
        expectAxes(c.axes, std::string(keyName(c.keys[0])).c_str());
        for (KeyCode k : c.keys)
            io().releaseKey(k);
        // Letting go and stepping between rows keeps the keys of one row out of the next.
        t.step();
        expectAxes({0, 0});
    }
    stick->arrowKeys = false;
    io().pressKey(KeyCode::UpArrow);
    t.step();
    expectAxes({0, 0}, "arrows switched off");
}

TEST_F(JoystickFixture, GamepadStickDrivesTheAxesWithTheDeadZone) {
    struct Case {
        Vec2 stickIn, axes;
    };
    // The length decides, not the single axis: (0.05, 0.05) is about 0.07 long and falls in the
    // dead zone, while (1, 1) is about 1.41 long and is shortened to 1.
    const Case cases[] = {
        {{0.6f, -0.3f}, {0.6f, -0.3f}},
        {{0.05f, 0.05f}, {0, 0}},
        {{1, 1}, {kRoot2, kRoot2}},
    };
    for (const Case& c : cases) {
        io().setGamepadStick(c.stickIn);
        t.step();
        expectAxes(c.axes);
    }
    EXPECT_EQ(stick->source(), Joystick::Source::Gamepad);
}

TEST_F(JoystickFixture, StrongestSourceWinsAndTheOverrideBeatsAll) {
    io().pointerDown({540, 960}, 1);
    io().pointerMove({595, 960}, 1);  // touch 0.5 right
    io().pressKey(KeyCode::W);        // keyboard 1 up
    t.step();
    EXPECT_EQ(stick->source(), Joystick::Source::Keyboard);
    // Sources are not added up: the keyboard's length of 1 beats the touch's 0.5, and the touch's
    // share to the right is dropped.
    expectAxes({0, 1});
    io().releaseKey(KeyCode::W);
    io().setGamepadStick({0, -0.3f});
    t.step();
    // With the key released, the touch at 0.5 is stronger than the gamepad at 0.3.
    EXPECT_EQ(stick->source(), Joystick::Source::Touch);
    expectAxes({0.5f, 0});

    // The override is just as long as the touch, 0.5, so it wins by rank and not by strength.
    InputSystem::get().setJoystickOverride(Vec2(0, 0.5f));
    t.step();
    EXPECT_EQ(stick->source(), Joystick::Source::Override);
    expectAxes({0, 0.5f});
    // nullopt takes the override away, and the touch that stayed down drives the stick again
    // without a new press.
    InputSystem::get().setJoystickOverride(std::nullopt);
    t.step();
    expectAxes({0.5f, 0});
}

TEST_F(JoystickFixture, DisablingReleasesTheStick) {
    io().pointerDown({540, 960}, 1);
    io().pointerMove({650, 960}, 1);
    t.step();
    expectAxes({1, 0});
    stick->setEnabled(false);
    // Checked without a step in between: disabling must clear the stick at once, so that nothing
    // reads an old deflection.
    EXPECT_FALSE(stick->visible());
    expectAxes({0, 0});
    t.step();
    stick->setEnabled(true);
    t.step();
    // The finger went down before the stick came back: it stays with whatever it started on.
    EXPECT_FALSE(stick->visible());
}

}  // namespace
