// Layers, ray and sphere queries, collider bounds and hand-delivered 2D notifications.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace physics_test;

namespace {

class PhysicsLayers : public ::testing::Test {
protected:
    // The names live in a table shared by the whole process, so a rename in one test would
    // otherwise reach the next, even when an assertion had failed.
    void TearDown() override { LayerMask::resetLayerNames(); }
};

TEST_F(PhysicsLayers, NamesAndMasks) {
    EXPECT_EQ(LayerMask::nameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::nameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::nameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::nameToLayer("Nowhere"), -1);
    EXPECT_EQ(LayerMask::nameToLayer(""), -1);
    EXPECT_EQ(LayerMask::layerToName(8), "Ground");
    // 31 is a valid layer without a name, while -1 and 32 lie just outside 0 to 31; all three give
    // an empty string.
    EXPECT_EQ(LayerMask::layerToName(31), "");
    EXPECT_EQ(LayerMask::layerToName(-1), "");
    EXPECT_EQ(LayerMask::layerToName(32), "");
    EXPECT_EQ(LayerMask::getMask({"Ground"}).value(), 1u << 8);
    // One bit per layer: bit 8 for "Ground" plus bit 0 for "Default", 256 + 1 = 257.
    EXPECT_EQ(LayerMask::getMask({"Default", "Ground"}).value(), (1u << 8) | 1u);
    // A name that is not in the table adds no bit and leaves the rest of the mask intact.
    EXPECT_EQ(LayerMask::getMask({"Nowhere", "Ground"}).value(), 1u << 8);
    EXPECT_EQ(LayerMask::getMask({"Nowhere"}).value(), 0u);
    EXPECT_EQ(LayerMask::getMask({}).value(), 0u);
    EXPECT_TRUE(LayerMask::getMask({"Ground"}).contains(8));
    EXPECT_FALSE(LayerMask::getMask({"Ground"}).contains(0));
}

TEST_F(PhysicsLayers, ProjectTableCanAddAndRemoveNames) {
    // An empty name removes the entry, so the lookup falls back to -1 and the mask to 0.
    LayerMask::setLayerName(8, "");  // a project without a "Ground" layer
    EXPECT_EQ(LayerMask::nameToLayer("Ground"), -1);
    EXPECT_EQ(LayerMask::getMask({"Ground"}).value(), 0u);
    LayerMask::setLayerName(12, "Enemies");
    EXPECT_EQ(LayerMask::nameToLayer("Enemies"), 12);
    // Created before the bad call so that it catches the message; 40 is above the last layer, 31.
    LogCapture log;
    LayerMask::setLayerName(40, "Nope");
    EXPECT_TRUE(log.contains("layer 40 does not exist"));
    // Undoes both edits: the removed name returns and the added one goes.
    LayerMask::resetLayerNames();
    EXPECT_EQ(LayerMask::nameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::nameToLayer("Enemies"), -1);
}

class PhysicsQueries : public ::testing::Test {
protected:
    void SetUp() override { t.start(); }
    test::TestEngine t{false};
};

TEST_F(PhysicsQueries, RaycastFindsTheNearestColliderInTheMask) {
    // Everything sits on the z axis, so the nearest face decides. A box face lies half its size
    // before the centre: trigger 3 - 0.5 = 2.5, near 5 - 0.5 = 4.5, hidden 1.5 - 0.25 = 1.25. The
    // sphere's radius gives far 10 - 0.5 = 9.5.
    GameObject* trig = object("trigger", Vec3(0, 0, 3));
    addBox(trig, Vec3(1), true);
    GameObject* near = object("near", Vec3(0, 0, 5));
    addBox(near, Vec3(1));
    GameObject* far = object("far", Vec3(0, 0, 10));
    far->setLayer(LayerMask::kGround);
    addSphere(far, 0.5f);
    GameObject* hidden = object("hidden", Vec3(0, 0, 1.5f));
    hidden->setLayer(LayerMask::kIgnoreRaycast);
    addBox(hidden, Vec3(0.5f));
    struct Case {
        const char* name;
        float maxDistance;
        LayerMask mask;
        bool triggers;
        const char* expect;  // nullptr: no hit
        float distance;
    };
    // The hidden box is the closest of all but shows up only with every layer in the mask. "too
    // short" leaves triggers out, so the first candidate is near at 4.5, beyond the limit of 4.
    const Case cases[] = {
        {"everything", Physics::kInfinity, LayerMask::defaultRaycastLayers(), true, "trigger", 2.5f},
        {"no triggers", Physics::kInfinity, LayerMask::defaultRaycastLayers(), false, "near", 4.5f},
        {"ground only", Physics::kInfinity, LayerMask::getMask({"Ground"}), true, "far", 9.5f},
        {"all layers", 100.0f, LayerMask::all(), true, "hidden", 1.25f},
        {"too short", 4.0f, LayerMask::defaultRaycastLayers(), false, nullptr, 0.0f},
        {"empty mask", 100.0f, LayerMask::none(), true, nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction has length 2 on purpose: distances must still come back in world units.
        // Counted in multiples of the direction, the trigger would be at 1.25 instead of 2.5.
        auto hit = Physics::raycast(Vec3(0), Vec3(0, 0, 2), c.maxDistance, c.mask, c.triggers);
        if (!c.expect) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->gameObject().name(), c.expect);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at the origin and runs along +z, so the hit's z equals its distance; the
        // normal faces back towards the start.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        // None of these objects has a body.
        EXPECT_EQ(hit->rigidbody, nullptr);
    }
    // Zero direction or distance: nothing, without complaint.
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0), 10.0f));
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1), 0.0f));
    // A ray as a camera makes it.
    auto viaRay = Physics::raycast(Ray{Vec3(0, 0, 20), Vec3(0, 0, -1)});
    // Coming from z = 20, the ray meets far at 10.5 before near at 5.5, the reverse of the cases
    // above.
    ASSERT_TRUE(viaRay);
    EXPECT_EQ(viaRay->collider->gameObject().name(), "far");
}

TEST_F(PhysicsQueries, QueriesSeeObjectsMovedSinceTheLastStep) {
    GameObject* box = object("box", Vec3(0, 0, 5));
    addBox(box, Vec3(1));
    t.step();
    // No step runs between the move and the rays, so the query itself has to pick up the new
    // transform. The old place must be empty and the new face is at 10 - 0.5 = 9.5.
    box->transform().setPosition(Vec3(10, 0, 0));
    EXPECT_FALSE(Physics::raycast(Vec3(0), Vec3(0, 0, 1)));
    auto hit = Physics::raycast(Vec3(0), Vec3(1, 0, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsQueries, OverlapSphereListsTouchingCollidersInCreationOrder) {
    // Created as c, a, b so that the expected order matches neither the names nor the distances.
    // The surfaces are 0.78 (1 - 0.22), 0.5 and 0.8 from the origin, which would sort as a, c, b.
    GameObject* c = object("c", Vec3(1, 0, 0));
    addCapsule(c, 0.22f, 0.7f);
    GameObject* a = object("a", Vec3(-1, 0, 0));
    addBox(a, Vec3(1), true);
    GameObject* b = object("b", Vec3(0, 1.3f, 0));
    b->setLayer(LayerMask::kGround);
    addSphere(b, 0.5f);
    GameObject* out = object("out", Vec3(5, 0, 0));
    addSphere(out, 0.5f);
    auto names = [](const std::vector<Collider*>& list) {
        std::vector<std::string> n;
        for (Collider* x : list)
            n.push_back(x->gameObject().name());
        return n;
    };
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0), 1.0f)), (std::vector<std::string>{"c", "a", "b"}));
    // Leaving triggers out drops a and keeps the order of the others.
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0), 1.0f, LayerMask::all(), false)),
              (std::vector<std::string>{"c", "b"}));
    EXPECT_EQ(names(Physics::overlapSphere(Vec3(0), 1.0f, LayerMask::getMask({"Ground"}))),
              (std::vector<std::string>{"b"}));
    // Just short of a's face at 0.5, the closest surface.
    EXPECT_TRUE(Physics::overlapSphere(Vec3(0), 0.45f).empty());
}

TEST_F(PhysicsQueries, BoundsFollowScaleRotationAndCentre) {
    GameObject* parent = object("parent", Vec3(1, 2, 3));
    parent->transform().setLocalScale(Vec3(2, 3, 4));
    GameObject* go = object("go", Vec3(0), &parent->transform());
    BoxCollider* box = addBox(go, Vec3(1, 1, 1));
    // The centre is in local units: 0.5 times the parent's x scale of 2 is 1, plus the parent's x
    // of 1 gives the world centre 2. The unit size becomes the scale itself, 2 by 3 by 4.
    box->setCenter(Vec3(0.5f, 0, 0));
    Bounds bb = box->bounds();
    EXPECT_NEAR(bb.center().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bb.size().x, 2.0f, 1e-5f);
    EXPECT_NEAR(bb.size().y, 3.0f, 1e-5f);
    EXPECT_NEAR(bb.size().z, 4.0f, 1e-5f);

    GameObject* cap = object("cap", Vec3(0));
    cap->transform().setRotation(math::euler(0, 0, 90));  // a y capsule lying along x
    CapsuleCollider* cc = addCapsule(cap, 0.5f, 3.0f);
    Bounds cb = cc->bounds();
    // The height includes the round ends, so the long side is 3 and not 3 + 2 * 0.5; the short
    // side is twice the radius.
    EXPECT_NEAR(cb.size().x, 3.0f, 1e-4f);
    EXPECT_NEAR(cb.size().y, 1.0f, 1e-4f);
    // The object is turned about z, which leaves its local z axis in place, so the capsule now
    // lies along world z. The next bounds() call must show the change without a step.
    cc->setDirection(CapsuleCollider::Z);
    EXPECT_NEAR(cc->bounds().size().z, 3.0f, 1e-4f);

    GameObject* ball = object("ball", Vec3(0));
    ball->transform().setLocalScale(Vec3(1, 3, 2));
    SphereCollider* sc = addSphere(ball, 0.5f);
    // A sphere stays a sphere under uneven scale: 0.5 * 3 = 1.5.
    EXPECT_FLOAT_EQ(sc->worldShape().radius, 1.5f);  // the largest axis
}

// Hears 2D notifications.
class Listener2D : public Component {
public:
    // Kept per component, so the test can compare what two listeners on one object heard.
    std::vector<std::string> heard;
    void onTriggerEnter2D(Collider2D& o) override { heard.push_back("TE2 " + o.gameObject().name()); }
    void onTriggerExit2D(Collider2D& o) override { heard.push_back("TX2 " + o.gameObject().name()); }
    void onCollisionStay2D(Collision2D& c) override { heard.push_back("CS2 " + c.gameObject->name()); }
};

TEST_F(PhysicsQueries, TwoDimensionalNotificationsCanBeDeliveredByHand) {
    GameObject* receiver = object("receiver", Vec3(0));
    auto* first = receiver->addComponent<Listener2D>();
    auto* second = receiver->addComponent<Listener2D>();
    second->setEnabled(false);  // disabled components hear contacts too
    GameObject* other = object("other", Vec3(0));
    auto* col = other->addComponent<Collider2D>();
    Physics2D::sendTrigger(*receiver, ContactPhase::Enter, *col);
    // Filled in by hand because no simulation does it here; Listener2D reads gameObject for the
    // name it notes.
    Collision2D c;
    c.collider = col;
    c.gameObject = other;
    Physics2D::sendCollision(*receiver, ContactPhase::Stay, c);
    Physics2D::sendTrigger(*receiver, ContactPhase::Exit, *col);
    const std::vector<std::string> expect{"TE2 other", "CS2 other", "TX2 other"};
    EXPECT_EQ(first->heard, expect);
    EXPECT_EQ(second->heard, expect);
    receiver->setActive(false);
    Physics2D::sendTrigger(*receiver, ContactPhase::Enter, *col);
    EXPECT_EQ(first->heard.size(), 3u);  // an inactive object hears nothing
}

TEST_F(PhysicsQueries, GravityIsEarthsAndCanChange) {
    EXPECT_EQ(Physics::gravity(), Vec3(0, -9.81f, 0));
    GameObject* item = object("item", Vec3(0));
    addSphere(item, 0.5f);
    addBody(item, false);
    // Changed after the body was added, so the new value has to reach a body that already exists.
    Physics::setGravity(Vec3(0, 9.81f, 0));
    t.run(1.0);
    // One second of upward pull gives about 0.5 * 9.81 = 4.9 m; 4.5 leaves room for the error of
    // stepping.
    EXPECT_GT(item->transform().position().y, 4.5f);
}

}  // namespace
