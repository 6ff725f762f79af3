// Virtual cameras: which one is live, follow damping and look-at.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Steps a small scene and checks which virtual camera the brain picks and where it puts the real
// one. SetUp registers a builder that fills the fixture's pointers, so they are null until
// t.start() has run it. The follow camera trails the player from above with priority 1, and the
// look camera stands still and watches the gate with priority 0. Tests change priorities, enabled
// states or the player's position and then step, because the camera moves only as part of a frame.
class VirtualCameras : public ::testing::Test {
protected:
    void SetUp() override {
        t.addScene("S", [this] {
            auto* camGo = GameObject::create("Main Camera");
            camGo->setTag("MainCamera");
            camGo->addComponent<Camera>();
            brain = camGo->addComponent<CameraBrain>();
            player = &GameObject::create("player")->transform();
            gate = &GameObject::create("gate")->transform();
            gate->setPosition(Vec3(0, 2, 60));
            follow = make("follow", 1);
            follow->setFollow(player);
            follow->setFollowOffset(Vec3(0, 14, -10));
            follow->setLookAt(player);
            look = make("look", 0);
            look->transform().setPosition(Vec3(5, 8, 20));
            look->setLookAt(gate);
        });
        t.start();
    }
    VirtualCamera* make(const char* n, int priority) {
        auto* v = GameObject::create(n)->addComponent<VirtualCamera>();
        v->setPriority(priority);
        return v;
    }
    // The brain sits on the same object as the real camera, so this is where the picture is taken
    // from.
    Vec3 camPos() { return brain->transform().position(); }

    test::TestEngine t{false};
    CameraBrain* brain = nullptr;
    Transform* player = nullptr;
    Transform* gate = nullptr;
    VirtualCamera* follow = nullptr;
    VirtualCamera* look = nullptr;
};

TEST_F(VirtualCameras, TheHighestPriorityDrivesTheCamera) {
    t.step();
    EXPECT_EQ(brain->liveCamera(), follow);
    EXPECT_NEAR(glm::distance(camPos(), Vec3(0, 14, -10)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(brain->transform().forward(), glm::normalize(Vec3(0, -14, 10))), 1.0f, 1e-4f);

    follow->setPriority(0);
    look->setPriority(1);
    t.step();
    EXPECT_EQ(brain->liveCamera(), look);
    EXPECT_NEAR(glm::distance(camPos(), Vec3(5, 8, 20)), 0.0f, 1e-4f);
    // The direction from the shot to the gate: (0, 2, 60) - (5, 8, 20) = (-5, -6, 40).
    EXPECT_NEAR(glm::dot(brain->transform().forward(), glm::normalize(Vec3(-5, -6, 40))), 1.0f, 1e-4f);
}

TEST_F(VirtualCameras, EqualPrioritiesGoToTheMostRecentlyEnabledAndDisabledOnesDoNotCount) {
    look->setPriority(1);
    t.step();
    EXPECT_EQ(brain->liveCamera(), look);  // both enabled at build; look came later
    // Switching off and on again makes follow the most recently enabled one, which reverses the
    // tie without any change of priority.
    follow->setEnabled(false);
    follow->setEnabled(true);
    t.step();
    EXPECT_EQ(brain->liveCamera(), follow);
    follow->gameObject().setActive(false);
    t.step();
    EXPECT_EQ(brain->liveCamera(), look);
    look->setEnabled(false);
    t.step();
    // Null is a normal answer when no virtual camera is enabled, so callers have to expect it.
    EXPECT_EQ(brain->liveCamera(), nullptr);
    EXPECT_NEAR(glm::distance(camPos(), Vec3(5, 8, 20)), 0.0f, 1e-4f);  // left where it was
}

TEST_F(VirtualCameras, DampingZeroSnapsAndDampingOneLagsThenCatchesUp) {
    // Lets the camera settle on its first shot, so that the moves below start from a known place.
    t.step();
    player->setPosition(Vec3(0, 0, 10));
    t.step();
    EXPECT_NEAR(camPos().z, 0.0f, 1e-4f);  // snapped: 10 − 10

    follow->setDamping(Vec3(1.0f));
    // The target moves to 20 - 10 = 10 while the camera is still at 0, which leaves a gap of 10 to
    // close.
    player->setPosition(Vec3(0, 0, 20));
    t.step();
    float afterOne = camPos().z;
    EXPECT_GT(afterOne, 0.0f);
    EXPECT_LT(afterOne, 2.0f);  // a small part of the 10 m gap in one frame
    t.run(1.0);
    EXPECT_NEAR(camPos().z, 10.0f, 0.15f);  // about 99 % after one second
    EXPECT_NEAR(camPos().y, 14.0f, 1e-3f);  // an axis with no gap stays put
}

TEST_F(VirtualCameras, PerAxisDampingOnlyDelaysItsOwnAxis) {
    t.step();
    follow->setDamping(Vec3(0, 0, 1));
    player->setPosition(Vec3(4, 0, 4));
    t.step();
    EXPECT_NEAR(camPos().x, 4.0f, 1e-4f);
    // The target is 4 - 10 = -6 and the start is -10, so after one frame the camera has covered
    // less than 1 of the 4.
    EXPECT_LT(camPos().z, -9.0f);
}

TEST_F(VirtualCameras, ABlendEasesFromTheOldShotToTheNew) {
    // The tests above reach a new shot in a single step, so without this setting the brain cuts
    // and does not blend.
    brain->setBlendTime(1.0f);
    // Makes follow the live camera first, since a blend needs an old shot to start from.
    t.step();
    follow->setPriority(0);
    look->setPriority(2);
    t.run(0.5);
    EXPECT_TRUE(brain->isBlending());
    Vec3 mid = camPos();
    EXPECT_GT(glm::distance(mid, Vec3(0, 14, -10)), 1.0f);
    EXPECT_GT(glm::distance(mid, Vec3(5, 8, 20)), 1.0f);
    // Brings the time since the switch to about 1.1 seconds, past the blend time of 1.
    t.run(0.6);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_NEAR(glm::distance(camPos(), Vec3(5, 8, 20)), 0.0f, 1e-3f);
}

}  // namespace
