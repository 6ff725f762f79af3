// The camera switch at camera zones, the follow camera's set-up in the game scene, the swinging
// trees, and the small orientation components.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameFlowService.h"
#include "platform/render/VirtualCamera.h"
#include "player/JoystickInput.h"
#include "presentation/CameraController.h"
#include "presentation/Looker.h"
#include "presentation/TreeSwinger.h"
#include "presentation/test.h"
#include "presentation/testt.h"
#include "support/GameScene.h"
#include "support/Play.h"

namespace {
using eng::GameObject;
using eng::Vec3;
using eng::VirtualCamera;

struct CameraRig : ::testing::Test {
    test::TestEngine t{false};
    VirtualCamera* cam[2] = {};
    game::CameraController* controller = nullptr;
    game::JoystickInput* joystick = nullptr;
    eng::Transform* targets[3] = {};

    void SetUp() override {
        t.start();
        eng::BuildBatch batch;
        for (int i = 0; i < 2; ++i)
            cam[i] = GameObject::create(i == 0 ? "Follow" : "Second")->addComponent<VirtualCamera>();
        joystick = GameObject::create("Player")->addComponent<game::JoystickInput>();
        controller = GameObject::create("Cameras")->addComponent<game::CameraController>();
        controller->Cam1 = {cam[0], cam[1]};
        controller->_joystickInput = joystick;
        for (int i = 0; i < 3; ++i) {
            targets[i] = &GameObject::create("Target")->transform();
            controller->_lookTarget.push_back(targets[i]);
        }
    }
    void priorities(int a, int b) {
        cam[0]->setPriority(a);
        cam[1]->setPriority(b);
    }
};

TEST_F(CameraRig, EachZoneEntryTogglesBetweenTheTwoCameras) {
    t.step();
    priorities(1, 0);
    controller->switchCamera(2);
    EXPECT_EQ(cam[0]->priority(), 0);
    EXPECT_EQ(cam[1]->priority(), 1);
    EXPECT_EQ(cam[1]->lookAt(), targets[2]);
    EXPECT_EQ(joystick->cameraTransform.get(), &cam[1]->transform());

    controller->switchCamera(0);  // any number goes back
    EXPECT_EQ(cam[0]->priority(), 1);
    EXPECT_EQ(cam[1]->priority(), 0);
    EXPECT_EQ(cam[1]->lookAt(), targets[2]);  // left as it was
    EXPECT_EQ(joystick->cameraTransform.get(), &cam[0]->transform());

    priorities(5, 5);  // equal priorities count as the follow camera being live
    controller->switchCamera(1);
    EXPECT_EQ(cam[0]->priority(), 1);
    EXPECT_EQ(cam[1]->priority(), 0);
}

// A zone that shows one camera shows it however often it is entered.
TEST_F(CameraRig, ShowingOneCameraTwiceKeepsIt) {
    t.step();
    priorities(1, 0);
    for (int entry = 0; entry < 2; ++entry) {
        controller->ShowZoneCamera(1);
        EXPECT_EQ(cam[1]->priority(), 1) << entry;
        EXPECT_EQ(cam[0]->priority(), 0) << entry;
        EXPECT_EQ(cam[1]->lookAt(), targets[1]);
        EXPECT_EQ(joystick->cameraTransform.get(), &cam[1]->transform());
    }
    for (int entry = 0; entry < 2; ++entry) {
        controller->ShowFollowCamera();
        EXPECT_EQ(cam[0]->priority(), 1) << entry;
        EXPECT_EQ(cam[1]->priority(), 0) << entry;
        EXPECT_EQ(joystick->cameraTransform.get(), &cam[0]->transform());
    }
}

TEST_F(CameraRig, MissingCameraLeavesTheControllerIdleWithOneLine) {
    controller->Cam1 = {cam[0]};
    eng::LogCapture log;
    t.step();
    priorities(1, 0);
    controller->switchCamera(0);
    controller->switchCamera(0);
    EXPECT_EQ(log.count("needs two cameras"), 1);
    EXPECT_EQ(cam[0]->priority(), 1);
    controller->SetDamping();  // needs only the follow camera
    EXPECT_EQ(cam[0]->damping(), Vec3(1.0f));
}

TEST(GameCamera, FollowShotSnapsUntilThePlayerIsPlacedThenDamps) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    auto* controller = game::GameFlowService::Instance->CameraController.get();
    ASSERT_NE(controller, nullptr);
    VirtualCamera* follow = controller->Cam1.at(0).get();
    EXPECT_EQ(follow->gameObject().name(), "FollowCam");
    EXPECT_EQ(follow->followOffset(), Vec3(0, 14, -10));
    EXPECT_FLOAT_EQ(follow->fieldOfView(), 50.0f);
    EXPECT_EQ(follow->damping(), Vec3(0.0f));
    t.step();
    EXPECT_EQ(follow->damping(), Vec3(1.0f));
    EXPECT_GT(follow->priority(), controller->Cam1.at(1)->priority());
}

struct Forest : ::testing::Test {
    test::TestEngine t{false};
    game::TreeSwinger* swinger = nullptr;
    void SetUp() override {
        t.start();
        eng::BuildBatch batch;
        GameObject* holder = GameObject::create("Trees");
        for (int i = 0; i < 3; ++i)
            GameObject::create("Tree", &holder->transform());
        swinger = holder->addComponent<game::TreeSwinger>();
        swinger->swingMaxAngleX = 10.0f;
        swinger->swingSpeedX = 2.0f;
        swinger->direction = 30.0f;
        swinger->enableYAxisSwinging = false;
    }
    Vec3 angles(int i) {
        Vec3 e = swinger->transform().child(i)->eulerAngles();
        for (int k = 0; k < 3; ++k)
            if (e[k] > 180.0f) e[k] -= 360.0f;
        return e;
    }
};

TEST_F(Forest, ATreeLeansWithTheSineOfTheClockAndRestsInItsDirection) {
    // Driven by hand at exact clock readings: held disabled, the engine leaves it alone.
    swinger->setEnabled(false);
    ASSERT_EQ(eng::Time::timeAsDouble(), 0.0);
    swinger->start();
    ASSERT_EQ(swinger->trees.size(), 3u);
    swinger->update();
    const Vec3 atZero = angles(0);
    EXPECT_NEAR(atZero.x, 0.0f, 1e-3f);
    EXPECT_NEAR(atZero.y, 30.0f, 1e-3f);
    EXPECT_NEAR(atZero.z, 0.0f, 1e-3f);
    t.step(30);
    ASSERT_NEAR(eng::Time::timeAsDouble(), 0.5, 1e-6);
    swinger->update();
    const Vec3 atHalf = angles(0);
    EXPECT_NEAR(atHalf.x, 10.0f * std::sin(1.0f), 1e-3f);
    EXPECT_NEAR(atHalf.y, 30.0f, 1e-3f);
    EXPECT_NEAR(atHalf.z, 0.0f, 1e-3f);
    for (int i = 1; i < 3; ++i)  // no spread: every tree in step
        EXPECT_NEAR(glm::length(angles(i) - atHalf), 0.0f, 1e-4f);
}

TEST_F(Forest, SpreadsGiveEachTreeItsOwnSwingAndOnlyTheTreesSwing) {
    swinger->swingSpeedRandomnessX = 0.5f;
    swinger->directionRandomness = 90.0f;
    t.step();
    GameObject::create("Late", &swinger->transform());  // children added later do not swing
    t.run(1.0);
    ASSERT_EQ(swinger->trees.size(), 3u);
    for (auto& tree : swinger->trees) {
        EXPECT_GE(tree.speedX, 1.5f);
        EXPECT_LE(tree.speedX, 2.5f);
        EXPECT_GE(tree.direction, -60.0f);
        EXPECT_LE(tree.direction, 120.0f);
    }
    EXPECT_NE(swinger->trees[0].speedX, swinger->trees[1].speedX);
    EXPECT_EQ(swinger->transform().child(3)->rotation(), eng::math::identity());
}

TEST(GameScenery, TreesAlongTheFencesSwayAndRocksStayPut) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto swingers = eng::findObjectsOfType<game::TreeSwinger>();
    ASSERT_FALSE(swingers.empty());
    game::TreeSwinger* trees = swingers.front();
    ASSERT_GT(trees->trees.size(), 10u);
    eng::Transform& tree = *trees->trees.front().tree;
    const eng::Quat before = tree.rotation();
    t.run(0.5);
    EXPECT_NE(tree.rotation(), before);
    for (int i = 0; i < trees->transform().childCount(); ++i)
        EXPECT_EQ(trees->transform().child(i)->gameObject().name(), "Tree");
}

struct Orientation : ::testing::Test {
    test::GameScene t;
    void SetUp() override {
        t.start(test::GameScene::kAllLevels);
        t.step();
    }
};

TEST_F(Orientation, LookerAndTestFaceThePlayerOnceAndTesttTurnsRound) {
    const Vec3 p = test::playerPosition();
    GameObject* a = GameObject::create("Sign");
    a->transform().setPosition(p + Vec3(10, 0, 0));
    a->addComponent<game::Looker>();
    GameObject* b = GameObject::create("Flat");
    b->transform().setPosition(p + Vec3(0, 0, 10));
    auto* flat = b->addComponent<game::test>();
    GameObject* c = GameObject::create("Back");
    c->addComponent<game::testt>();
    t.step();
    EXPECT_NEAR(glm::dot(a->transform().forward(), Vec3(-1, 0, 0)), 1.0f, 1e-4f);
    // Faces the player (yaw 180 from +z), then lies flat at x -90, z 90, holding that yaw.
    for (int f = 0; f < 5; ++f) {
        const eng::Quat want = eng::math::euler(-90.0f, 180.0f, 90.0f);
        EXPECT_NEAR(std::abs(glm::dot(b->transform().rotation(), want)), 1.0f, 1e-4f) << f;
        t.step();
    }
    test::player().TransformPlayer().setPosition(p + Vec3(50, 0, 0));
    t.step();
    EXPECT_NEAR(glm::dot(a->transform().forward(), Vec3(-1, 0, 0)), 1.0f, 1e-4f);  // once only
    EXPECT_NEAR(std::abs(glm::dot(b->transform().rotation(), eng::math::euler(-90.0f, 180.0f, 90.0f))), 1.0f,
                1e-4f);
    EXPECT_NEAR(std::abs(glm::dot(c->transform().rotation(), eng::math::euler(0.0f, -180.0f, 0.0f))), 1.0f,
                1e-5f);
    (void)flat;
}

}  // namespace
