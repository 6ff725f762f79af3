// ClickHandler: each pointer notification of its collider invokes the list of the same name,
// entry by entry in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/ClickHandler.h"
#include "support/TestEngine.h"

using namespace game;
using eng::Vec2;
using eng::Vec3;

namespace {

using Calls = std::vector<std::string>;

struct ClickHandlerFixture : ::testing::Test {
    static constexpr Vec2 kOnBox{540.0f, 960.0f};
    static constexpr Vec2 kBeside{40.0f, 40.0f};

    test::TestEngine t{false};
    Calls calls;
    ClickHandler* handler = nullptr;

    // A camera looking along +z at a 1 m box 5 m away; every list gets two entries, a
    // callback and a named operation on another component, so the order inside a list shows.
    void SetUp() override {
        t.start();
        eng::GameObject::create("camera")->addComponent<eng::Camera>();
        GameObject* box = GameObject::create("button");
        box->transform().setPosition(Vec3(0, 0, 5));
        box->addComponent<eng::BoxCollider>()->setSize(Vec3(1.0f));
        handler = box->addComponent<ClickHandler>();
        auto* target = GameObject::create("target")->addComponent<Component>();
        auto bind = [&](SceneEventList& list, const std::string& name) {
            list.add([this, name] { calls.push_back(name + ".1"); });
            target->defineOperation(name, [this, name] { calls.push_back(name + ".2"); });
            list.add(target, name);
        };
        bind(handler->onMouseUpAsButton, "upAsButton");
        bind(handler->onMouseDown, "down");
        bind(handler->onMouseUp, "up");
        bind(handler->onMouseEnter, "enter");
        bind(handler->onMouseOver, "over");
        bind(handler->onMouseDrag, "drag");
        bind(handler->onMouseExit, "exit");
        t.step();
    }
    Calls take() {
        Calls out = calls;
        calls.clear();
        return out;
    }
};

TEST_F(ClickHandlerFixture, EachNotificationInvokesItsOwnListInOrder) {
    t.backend().pointerMove(kOnBox);
    t.step();
    EXPECT_EQ(take(), (Calls{"enter.1", "enter.2", "over.1", "over.2"}));
    t.backend().pointerDown(kOnBox);
    t.step();
    EXPECT_EQ(take(), (Calls{"down.1", "down.2", "over.1", "over.2"}));
    t.step();
    EXPECT_EQ(take(), (Calls{"drag.1", "drag.2", "over.1", "over.2"}));
    t.backend().pointerUp(kOnBox);
    t.step();
    EXPECT_EQ(take(), (Calls{"up.1", "up.2", "upAsButton.1", "upAsButton.2", "over.1", "over.2"}));
    t.backend().pointerMove(kBeside);
    t.step();
    EXPECT_EQ(take(), (Calls{"exit.1", "exit.2"}));
}

TEST_F(ClickHandlerFixture, ADisabledHandlerInvokesNothing) {
    handler->setEnabled(false);
    t.backend().pointerMove(kOnBox);
    t.backend().pointerDown(kOnBox);
    t.step();
    t.backend().pointerUp(kOnBox);
    t.step();
    EXPECT_TRUE(take().empty());
    handler->setEnabled(true);
    t.step();
    // It heard no enter while it was off, so it hears one now.
    EXPECT_EQ(take(), (Calls{"enter.1", "enter.2", "over.1", "over.2"}));
}

}  // namespace
