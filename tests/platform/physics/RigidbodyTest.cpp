// Simulated bodies: gravity, landing, write-back to the transform, and their collision reports.
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics.h"
#include "platform/scene/World.h"
#include "support/TestEngine.h"

using namespace eng;
using namespace physics_test;

namespace {

class PhysicsBodies : public ::testing::Test {
protected:
    void SetUp() override {
        t.start();
        GameObject* g = object("ground", Vec3(0, -0.5f, 0));
        g->setLayer(LayerMask::kGround);
        addBox(g, Vec3(40, 1, 40));
        groundRec = record(g);
    }
    test::TestEngine t{false};
    Recorder* groundRec = nullptr;
};

TEST_F(PhysicsBodies, FallsLandsOnTheGroundOnceAndComesToRest) {
    GameObject* item = object("item", Vec3(0, 5, 0));
    addBox(item, Vec3(1));
    Rigidbody* rb = addBody(item, false);
    Recorder* rec = record(item);
    t.step();
    EXPECT_LT(item->transform().position().y, 5.0f);  // the pose is written back every step
    t.run(3.0);
    for (Recorder* r : {rec, groundRec}) {
        EXPECT_EQ(r->count("CE"), 1);
        EXPECT_EQ(r->count("CX"), 0);
        EXPECT_GT(r->count("CS"), 100);
        EXPECT_EQ(r->count("TE"), 0);
    }
    EXPECT_NEAR(item->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(item->transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // The landing reports the approach speed (about sqrt(2 g h) = 9.4 m/s) and a normal that
    // points from the ground up at the item; the ground sees the mirror image.
    const Collision& hit = rec->firstCollision;
    EXPECT_EQ(hit.gameObject->name(), "ground");
    EXPECT_EQ(hit.thisCollider->gameObject().name(), "item");
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_GT(hit.contacts[0].normal.y, 0.99f);
    EXPECT_LT(hit.relativeVelocity.y, -8.0f);
    EXPECT_GT(groundRec->firstCollision.relativeVelocity.y, 8.0f);
    EXPECT_LT(groundRec->firstCollision.contacts[0].normal.y, -0.99f);
    EXPECT_EQ(groundRec->firstCollision.rigidbody, rb);
}

TEST_F(PhysicsBodies, ChildCollidersMakeOneBodyAndReportFromTheirOwnObjects) {
    GameObject* item = object("item", Vec3(0, 3, 0));
    addBody(item, false);
    GameObject* left = object("left", Vec3(-0.5f, 0, 0), &item->transform());
    addBox(left, Vec3(0.5f));
    GameObject* right = object("right", Vec3(0.5f, 0, 0), &item->transform());
    addBox(right, Vec3(0.5f));
    Recorder* leftRec = record(left);
    Recorder* rootRec = record(item);
    t.run(3.0);
    EXPECT_NEAR(item->transform().position().y, 0.25f, 0.03f);
    EXPECT_NEAR(left->transform().position().x, -0.5f, 0.02f);  // the children ride along
    EXPECT_EQ(leftRec->count("CE", "ground"), 1);
    EXPECT_EQ(groundRec->count("CE", "left"), 1);
    EXPECT_EQ(groundRec->count("CE", "right"), 1);
    EXPECT_TRUE(rootRec->events.empty());  // it has no collider of its own
    // A ray finds the child that it hits.
    auto hit = Physics::raycast(Vec3(0.5f, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->gameObject().name(), "right");
    EXPECT_EQ(hit->rigidbody, item->getComponent<Rigidbody>());
}

TEST_F(PhysicsBodies, KinematicBodiesFollowTheirTransformAndPushSimulatedOnes) {
    GameObject* pusher = object("pusher", Vec3(-3, 0.5f, 0));
    addBody(pusher, true);
    addBox(pusher, Vec3(1));
    GameObject* crate = object("crate", Vec3(0, 0.5f, 0));
    addBody(crate, false);
    addBox(crate, Vec3(1));
    Recorder* crateRec = record(crate);
    t.run(0.5);
    for (int i = 0; i < 60; ++i) {
        pusher->transform().translate(Vec3(0.05f, 0, 0));
        t.step();
    }
    EXPECT_NEAR(pusher->transform().position().x, 0.0f, 1e-4f);  // nothing pushes it back
    EXPECT_GT(crate->transform().position().x, 0.6f);
    EXPECT_EQ(crateRec->count("CE", "pusher"), 1);
}

TEST_F(PhysicsBodies, SettingsForcesAndTeleports) {
    GameObject* item = object("item", Vec3(0, 10, 0));
    addSphere(item, 0.25f);
    Rigidbody* rb = addBody(item, false, false);
    t.run(1.0);
    EXPECT_NEAR(item->transform().position().y, 10.0f, 1e-4f);  // no gravity
    rb->addForce(Vec3(2, 0, 0), ForceMode::VelocityChange);
    t.run(1.0);
    EXPECT_NEAR(item->transform().position().x, 2.0f, 0.05f);
    rb->setVelocity(Vec3(0));
    rb->setMass(2.0f);
    rb->addImpulse(Vec3(0, 0, 4));  // 2 m/s for 2 kg
    t.run(0.5);
    EXPECT_NEAR(rb->velocity().z, 2.0f, 1e-3f);
    // Moved by hand: the body carries on from where it was put.
    item->transform().setPosition(Vec3(0, 20, 0));
    t.step();
    EXPECT_NEAR(item->transform().position().y, 20.0f, 1e-3f);
    EXPECT_NEAR(item->transform().position().z, 2.0f / 60.0f, 1e-3f);
    // Gravity back on: it falls.
    rb->setVelocity(Vec3(0));
    rb->setUseGravity(true);
    t.run(1.0);
    EXPECT_NEAR(item->transform().position().y, 20.0f - 0.5f * 9.81f, 0.2f);
    // Kinematic: it stops and follows the transform.
    rb->setIsKinematic(true);
    float y = item->transform().position().y;
    t.run(0.5);
    EXPECT_FLOAT_EQ(item->transform().position().y, y);
}

TEST_F(PhysicsBodies, DragSlowsAndFreezeRotationKeepsItUpright) {
    GameObject* a = object("a", Vec3(0, 10, 0));
    addSphere(a, 0.25f);
    Rigidbody* ra = addBody(a, false, false);
    ra->setDrag(1.0f);
    ra->setVelocity(Vec3(1, 0, 0));
    t.run(1.0);
    EXPECT_NEAR(ra->velocity().x, std::exp(-1.0f), 0.05f);

    GameObject* b = object("b", Vec3(5, 0.5f, 0));
    addBox(b, Vec3(1));
    Rigidbody* rb = addBody(b, false);
    rb->setFreezeRotation(true);
    rb->addTorque(Vec3(0, 0, 50), ForceMode::Impulse);
    rb->setAngularVelocity(Vec3(3, 0, 0));
    t.run(1.0);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::angle(b->transform().rotation()), 0.0f, 1e-4f);
}

TEST_F(PhysicsBodies, ThrownItemDoesNotTunnelThroughThinGround) {
    GameObject* floor = object("floor", Vec3(100, 0, 0));
    addBox(floor, Vec3(10, 0.05f, 10));
    GameObject* item = object("item", Vec3(100, 3, 0));
    addBox(item, Vec3(0.2f));
    Rigidbody* rb = addBody(item, false);
    rb->setVelocity(Vec3(0, -60, 0));  // a metre per step, twenty times the floor's thickness
    t.run(1.0);
    EXPECT_GT(item->transform().position().y, 0.0f);
}

TEST_F(PhysicsBodies, DisablingABodyMakesItsCollidersStatic) {
    GameObject* item = object("item", Vec3(0, 0.45f, 0));
    addBox(item, Vec3(1));
    Rigidbody* rb = addBody(item, false);
    Recorder* rec = record(item);
    t.run(0.5);
    EXPECT_EQ(rec->count("CE"), 1);
    rb->setEnabled(false);
    t.step(2);
    // Static against static: the contact ends and nothing moves it any more.
    EXPECT_EQ(rec->count("CX"), 1);
    Vec3 p = item->transform().position();
    t.run(0.5);
    EXPECT_EQ(item->transform().position(), p);
    rb->setEnabled(true);
    t.run(0.5);
    EXPECT_EQ(rec->count("CE"), 2);
}

}  // namespace
