// The pointer over colliders: enter, over, exit, down, drag, up and up-as-button from a ray
// through the main camera, headless and frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PointerOverColliders.h"
#include "platform/render/Camera.h"
#include "platform/scene/World.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiFixture.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace physics_test;

namespace {

std::vector<std::string> g_heard;

// Writes "<object> <hook>" for every pointer notification its object hears.
class MouseProbe : public Component {
public:
    void onEnable() override { PointerOverColliders::listen(*this); }
    void onColliderMouseEnter() override { note("enter"); }
    void onColliderMouseOver() override { note("over"); }
    void onColliderMouseExit() override { note("exit"); }
    void onColliderMouseDown() override { note("down"); }
    void onColliderMouseUp() override { note("up"); }
    void onColliderMouseUpAsButton() override { note("click"); }
    void onColliderMouseDrag() override { note("drag"); }

private:
    void note(const char* what) { g_heard.push_back(gameObject().name() + " " + what); }
};

// Overrides the hooks but never asks for them.
class DeafProbe : public MouseProbe {
public:
    void onEnable() override {}
};

using Heard = std::vector<std::string>;

Heard take() {
    Heard out = g_heard;
    g_heard.clear();
    return out;
}

// A camera at the origin looking along +z and a 1 m box 5 m in front of it, filling the
// middle of the 1080 x 1920 screen; the corner sees nothing.
class PointerOver : public ::testing::Test {
protected:
    static constexpr Vec2 kCentre{540.0f, 960.0f};
    static constexpr Vec2 kInside{560.0f, 980.0f};  // still on the box
    static constexpr Vec2 kCorner{40.0f, 40.0f};

    test::TestEngine t{false};
    GameObject* box = nullptr;
    BoxCollider* collider = nullptr;

    void SetUp() override {
        g_heard.clear();
        t.start();
        GameObject::create("camera")->addComponent<Camera>();
        box = object("box", Vec3(0, 0, 5));
        collider = addBox(box, Vec3(1.0f));
        box->addComponent<MouseProbe>();
        t.step();
    }
    void frame(int n = 1) { t.step(n); }
    HeadlessBackend& input() { return t.backend(); }
};

TEST_F(PointerOver, MovingOntoTheBoxEntersThenIsOverEveryFrameUntilItLeaves) {
    input().pointerMove(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box enter", "box over"}));
    frame(2);
    EXPECT_EQ(take(), (Heard{"box over", "box over"}));
    input().pointerMove(kInside);
    frame();
    EXPECT_EQ(take(), (Heard{"box over"}));
    input().pointerMove(kCorner);
    frame();
    EXPECT_EQ(take(), (Heard{"box exit"}));
    frame(2);
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerOver, PressAndReleaseOverTheBoxIsAClick) {
    input().pointerMove(kCentre);
    frame();
    take();
    input().pointerDown(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box down", "box over"}));
    frame();
    EXPECT_EQ(take(), (Heard{"box drag", "box over"}));
    input().pointerUp(kInside);
    frame();
    EXPECT_EQ(take(), (Heard{"box up", "box click", "box over"}));
    // Pressed and released within one frame: all three in that frame.
    input().pointerDown(kCentre);
    input().pointerUp(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box down", "box up", "box click", "box over"}));
}

TEST_F(PointerOver, DraggingOffBeforeTheReleaseIsNoClick) {
    input().pointerDown(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box enter", "box down", "box over"}));
    input().pointerMove(kInside);
    frame();
    EXPECT_EQ(take(), (Heard{"box drag", "box over"}));
    input().pointerMove(kCorner);
    frame();
    // The drag goes on to the pressed object wherever the pointer is.
    EXPECT_EQ(take(), (Heard{"box exit", "box drag"}));
    frame();
    EXPECT_EQ(take(), (Heard{"box drag"}));
    input().pointerUp(kCorner);
    frame();
    EXPECT_EQ(take(), (Heard{"box up"}));
    frame();
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerOver, APressOnNothingClicksNothingWhereverItIsReleased) {
    input().pointerMove(kCorner);
    input().pointerDown(kCorner);
    frame();
    input().pointerUp(kCorner);
    frame(2);
    EXPECT_TRUE(take().empty());
    // Pressed beside the box, released on it: hover only.
    input().pointerDown(kCorner);
    frame();
    input().pointerMove(kCentre);
    frame();
    input().pointerUp(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box enter", "box over", "box over"}));
}

TEST_F(PointerOver, ALiftedFingerLeavesTheBox) {
    const int finger = 1;
    input().pointerDown(kCentre, finger);
    frame();
    EXPECT_EQ(take(), (Heard{"box enter", "box down", "box over"}));
    input().pointerUp(kCentre, finger);
    frame();
    EXPECT_EQ(take(), (Heard{"box up", "box click", "box over"}));
    frame();
    EXPECT_EQ(take(), (Heard{"box exit"}));
}

TEST_F(PointerOver, APressTheUiTookNeverReachesTheWorld) {
    // A panel over the box, wired to the input layer the way the game wires it.
    InputSystem::get().setIsOverUi([](Vec2 p) { return UiEvents::isPointerOverUi(p); });
    Image* panel = uitest::makeImage(uitest::makeCanvas(), "panel", Vec2(0), Vec2(300, 300));
    input().pointerDown(kCentre);
    frame();
    EXPECT_TRUE(take().empty());  // the panel hides the box and takes the press
    panel->gameObject().setActive(false);
    frame();
    EXPECT_EQ(take(), (Heard{"box enter", "box over"}));  // hover, but no drag
    input().pointerUp(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box over"}));  // no up, no click
    input().pointerDown(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"box down", "box over"}));  // with the panel gone the box takes it
}

TEST_F(PointerOver, TheNearestColliderTakesItAndTriggersCountUnlessSwitchedOff) {
    GameObject* front = object("front", Vec3(0, 0, 3));
    addBox(front, Vec3(1.0f), true);
    front->addComponent<MouseProbe>();
    input().pointerMove(kCentre);
    frame();
    EXPECT_EQ(take(), (Heard{"front enter", "front over"}));
    auto* pointer = PointerOverColliders::current();
    ASSERT_NE(pointer, nullptr);
    pointer->setQueriesHitTriggers(false);
    frame();
    EXPECT_EQ(take(), (Heard{"front exit", "box enter", "box over"}));
    pointer->setQueriesHitTriggers(true);
    // A layer the ray does not see is passed through as well.
    front->setLayer(LayerMask::kIgnoreRaycast);
    frame();
    EXPECT_EQ(take(), (Heard{"box over"}));
}

TEST_F(PointerOver, OnlyEnabledComponentsOfAnActiveObjectHear) {
    GameObject* other = object("other", Vec3(0, 0, 3));
    addBox(other, Vec3(1.0f));
    auto* quiet = other->addComponent<DeafProbe>();
    quiet->setEnabled(false);
    input().pointerMove(kCentre);
    frame();
    EXPECT_TRUE(take().empty());  // the box behind is hidden, and the front's probe is off
    quiet->setEnabled(true);
    frame();
    EXPECT_EQ(take(), (Heard{"other over"}));
    other->setActive(false);  // its collider leaves the world: the box behind is under now
    frame();
    EXPECT_EQ(take(), (Heard{"box enter", "box over"}));
}

TEST(PointerOverCost, NoRayIsCastWithoutAListener) {
    test::TestEngine t{false};
    t.start();
    GameObject::create("camera")->addComponent<Camera>();
    GameObject* box = object("box", Vec3(0, 0, 5));
    addBox(box, Vec3(1.0f));
    box->addComponent<DeafProbe>();
    g_heard.clear();
    const Vec2 centre(540.0f, 960.0f);
    t.backend().pointerMove(centre);
    t.step(3);
    EXPECT_EQ(PointerOverColliders::current(), nullptr);  // never made
    EXPECT_TRUE(take().empty());

    GameObject* ear = GameObject::create("ear");
    ear->addComponent<MouseProbe>();
    t.backend().pointerMove(centre);  // a mouse still since before is seen once it moves
    t.step(2);
    auto* pointer = PointerOverColliders::current();
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(pointer->raysCast(), 2);
    EXPECT_EQ(take(), (Heard{"box enter", "box over", "box over"}));
    ear->setActive(false);
    t.step(3);
    EXPECT_EQ(pointer->raysCast(), 2);  // the only listener is off: no rays
    destroy(ear);
    t.step(3);
    EXPECT_EQ(pointer->raysCast(), 2);
    EXPECT_TRUE(take().empty());
}

}  // namespace
