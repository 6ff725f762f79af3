// Transform poses, Euler angles, hierarchy.
#include <gtest/gtest.h>

#include "platform/scene/World.h"
#include "support/Near.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

using test::expectNear;

// Checks Transform on a started engine: the directions Euler angles give, lookAt, poses kept or
// reset on a parent change, sibling order, and activity inherited from a parent. Expected poses
// are worked out by hand and compared with a tolerance through expectNear. Each test makes its own
// objects, and no frame is stepped, so every change has to be visible as soon as the setter
// returns.
struct TransformFixture : ::testing::Test {
    test::TestEngine t{false};
    void SetUp() override { t.start(); }
};

TEST_F(TransformFixture, AxesAndEulerConventions) {
    Transform& tr = GameObject::create("x")->transform();
    tr.setEulerAngles(Vec3(0, 90, 0));  // positive yaw turns forward toward +x
    expectNear(tr.forward(), Vec3(1, 0, 0));
    tr.setEulerAngles(Vec3(30, 0, 0));  // positive pitch turns forward downward
    // Forward (0, 0, 1) tilted down by 30 degrees: y is -sin 30 = -0.5 and z is cos 30 = 0.866.
    expectNear(tr.forward(), Vec3(0, -0.5f, 0.8660254f));
    // Round trip through Euler angles for a mixed rotation.
    tr.setEulerAngles(Vec3(20, 45, 10));
    expectNear(tr.eulerAngles(), Vec3(20, 45, 10), 1e-3f);
    tr.setEulerAngles(Vec3(-30, -90, 0));
    // Angles read back as positive turns: -30 + 360 = 330 and -90 + 360 = 270.
    expectNear(tr.eulerAngles(), Vec3(330, 270, 0), 1e-3f);
}

TEST_F(TransformFixture, LookAtPointsForwardAtTarget) {
    Transform& tr = GameObject::create("x")->transform();
    tr.setPosition(Vec3(1, 0, 1));
    tr.lookAt(Vec3(1, 0, 5));
    expectNear(tr.forward(), Vec3(0, 0, 1));
    tr.lookAt(Vec3(4, 0, 1));
    expectNear(tr.forward(), Vec3(1, 0, 0));
    expectNear(tr.up(), Vec3(0, 1, 0));
}

TEST_F(TransformFixture, ParentingKeepsOrResetsWorldPose) {
    Transform& parent = GameObject::create("p")->transform();
    parent.setPosition(Vec3(10, 0, 0));
    parent.setEulerAngles(Vec3(0, 90, 0));
    parent.setLocalScale(Vec3(2, 2, 2));
    Transform& a = GameObject::create("a")->transform();
    a.setPosition(Vec3(10, 0, 4));
    a.setParent(&parent, true);
    expectNear(a.position(), Vec3(10, 0, 4));
    // The parent's scale is 2, so keeping the world scale at 1 means a local scale of 0.5.
    expectNear(a.lossyScale(), Vec3(1, 1, 1));
    // The world offset from the parent is (0, 0, 4). With the parent turned by 90 degrees its
    // local +x points along world -z, so that is -4 along local x, and the scale of 2 halves it to
    // -2.
    expectNear(a.localPosition(), Vec3(-2, 0, 0));

    Transform& b = GameObject::create("b")->transform();
    b.setLocalPosition(Vec3(0, 0, 1));
    b.setParent(&parent, false);  // local kept: one unit forward of the parent is +x, scaled by 2
    expectNear(b.position(), Vec3(12, 0, 0));

    parent.setPosition(Vec3(0, 0, 0));  // children follow the parent
    // The parent moved by -10 in x and took the child from (10, 0, 4) to here.
    expectNear(a.position(), Vec3(0, 0, 4));
    a.setParent(nullptr, true);
    expectNear(a.position(), Vec3(0, 0, 4));
}

TEST_F(TransformFixture, SiblingOrderAndCycles) {
    Transform& p = GameObject::create("p")->transform();
    Transform& a = GameObject::create("a", &p)->transform();
    Transform& b = GameObject::create("b", &p)->transform();
    Transform& c = GameObject::create("c", &p)->transform();
    EXPECT_EQ(b.siblingIndex(), 1);
    // The order goes from a, b, c to b, c, a, and moving c to index 0 below makes it c, b, a.
    a.setAsLastSibling();
    EXPECT_EQ(p.child(0), &b);
    EXPECT_EQ(p.child(2), &a);
    c.setSiblingIndex(0);
    EXPECT_EQ(p.child(0), &c);
    EXPECT_EQ(p.find("b"), &b);
    p.setParent(&a);  // would be a cycle: refused
    EXPECT_EQ(p.parent(), nullptr);
}

TEST_F(TransformFixture, ReparentingUnderInactiveParentDeactivatesInHierarchy) {
    GameObject* off = GameObject::create("off");
    off->setActive(false);
    GameObject* x = GameObject::create("x");
    x->transform().setParent(&off->transform());
    // The object's own flag does not change with the parent; only the hierarchy answer does, which
    // is why detaching alone brings it back.
    EXPECT_TRUE(x->activeSelf());
    EXPECT_FALSE(x->activeInHierarchy());
    x->transform().setParent(nullptr);
    EXPECT_TRUE(x->activeInHierarchy());
}

}  // namespace
