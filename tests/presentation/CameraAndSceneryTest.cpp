// The camera switch at camera zones, the follow camera's set-up in the game scene, the swinging
// trees, and the small orientation components.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameFlowService.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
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

// Camera switching is checked on two bare virtual cameras: a test sets their priorities, calls the
// controller, and reads back the priorities, the look target and the transform handed to the
// joystick input. Tree swinging is checked through the matrices a RenderScene would draw, because
// the sway leaves the tree transforms at rest. Both rigs are wired in SetUp, and a test can still
// change fields before its first step, when the components start. The other tests load the whole
// game scene, for its own camera, its trees and rocks, and a player to turn towards.
struct CameraRig : ::testing::Test {
    test::TestEngine t{false};
    VirtualCamera* cam[2] = {};
    game::CameraController* controller = nullptr;
    game::JoystickInput* joystick = nullptr;
    eng::Transform* targets[3] = {};

    void SetUp() override {
        t.start();
        // The batch lives until SetUp returns, so it spans both the creation of the objects and
        // the wiring of their fields.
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
    // The camera with the higher number is the live one. Tests call this after the first step, so
    // they begin from a known pair whatever the start left behind.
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
    // 5 and 5 become 1 and 0: the controller writes fixed priorities and does not step the old
    // ones up or down.
    EXPECT_EQ(cam[0]->priority(), 1);
    EXPECT_EQ(cam[1]->priority(), 0);
}

// A zone that shows one camera shows it however often it is entered.
TEST_F(CameraRig, ShowingOneCameraTwiceKeepsIt) {
    t.step();
    priorities(1, 0);
    // The second pass is the point: switchCamera would toggle back on it, while this call must
    // leave everything as the first pass set it.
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
    // Opened before the first step, so the line is caught whether it comes from the start or from
    // a switch. Two switches must not add a second one.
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

// With zero damping the camera jumps straight to its place instead of gliding there from wherever
// the scene was built. The first step turns damping on, so it has to be read on both sides of that
// step.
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

// Three trees stand 3 m apart under one holder, each with a crown 2 m up at scale 1.5. They lean
// up to 10 degrees about x, rest at a yaw of 30 and have no y swing, so the expected pose has a
// closed formula.
struct Forest : ::testing::Test {
    test::TestEngine t{false};
    game::TreeSwinger* swinger = nullptr;
    std::vector<eng::MeshRenderer*> crowns;
    void SetUp() override {
        t.start();
        eng::BuildBatch batch;
        GameObject* holder = GameObject::create("Trees");
        for (int i = 0; i < 3; ++i) {
            GameObject* tree = GameObject::create("Tree", &holder->transform());
            tree->transform().setLocalPosition(Vec3(3.0f * static_cast<float>(i), 0.0f, 5.0f));
            GameObject* crown = GameObject::create("Crown", &tree->transform());
            crown->transform().setLocalPosition(Vec3(0.0f, 2.0f, 0.0f));
            crown->transform().setLocalScale(Vec3(1.5f));
            crowns.push_back(crown->addComponent<eng::MeshRenderer>());
            crowns.back()->setMesh(eng::MeshBuilder::sphere(0.5f));
            crowns.back()->setMaterial(eng::Material::create("Leaves", eng::Vec4(0.3f, 0.6f, 0.3f, 1.0f)));
        }
        swinger = holder->addComponent<game::TreeSwinger>();
        swinger->swingMaxAngleX = 10.0f;
        swinger->swingSpeedX = 2.0f;
        swinger->direction = 30.0f;
        swinger->enableYAxisSwinging = false;
    }
    Vec3 angles(int i) {
        Vec3 e = swinger->transform().child(i)->eulerAngles();
        // Folds 0..360 into -180..180, so that a small negative angle such as 350 reads as -10 and
        // can be compared with values near 0.
        for (int k = 0; k < 3; ++k)
            if (e[k] > 180.0f) e[k] -= 360.0f;
        return e;
    }
    // What the frame draws for tree i's crown (no camera: nothing is culled).
    eng::Mat4 drawnCrown(int i) {
        // The draw list does not say which tree an instance belongs to, so the one whose
        // translation, column 3, lies nearest the crown's resting place is taken. A 10 degree lean
        // shifts a crown by about 0.35 m, far less than the 3 m between trees. An empty list gives
        // a zero matrix, which fails the closeness checks.
        eng::RenderScene scene;
        eng::DrawList list;
        scene.build(list);
        const eng::Vec3 at = crowns[static_cast<std::size_t>(i)]->transform().position();
        const eng::InstanceData* nearest = nullptr;
        for (const eng::InstanceData& d : list.instances)
            if (!nearest ||
                glm::distance(eng::Vec3(d.world[3]), at) < glm::distance(eng::Vec3(nearest->world[3]), at))
                nearest = &d;
        return nearest ? nearest->world : eng::Mat4(0.0f);
    }
    // Tree i's crown as it would stand with the tree turned to `euler`.
    eng::Mat4 crownTurned(int i, Vec3 euler) {
        // Rebuilds the crown's world matrix from the tree's position, the given turn, and the same
        // 2 m offset and 1.5 scale as in SetUp; these numbers must change together.
        eng::Transform& tree = *swinger->transform().child(i);
        const eng::Mat4 at =
            glm::translate(eng::Mat4(1.0f), tree.position()) * glm::mat4_cast(eng::math::euler(euler));
        return at * glm::translate(eng::Mat4(1.0f), Vec3(0.0f, 2.0f, 0.0f)) *
               glm::scale(eng::Mat4(1.0f), Vec3(1.5f));
    }
};

// The largest length among the four column differences, so a mismatch in rotation, scale or
// position shows up alike, and equal matrices give 0.
float distance(const eng::Mat4& a, const eng::Mat4& b) {
    float d = 0.0f;
    for (int c = 0; c < 4; ++c)
        d = std::max(d, glm::length(a[c] - b[c]));
    return d;
}

TEST_F(Forest, ATreeLeansWithTheSineOfTheClockAsDrawnAndRestsInItsDirection) {
    t.step();  // the swinger starts
    // The clock is read with no step before the drawing, so both use the same time. At 0.5 s, for
    // example, the lean would be 10 x sin(1) = 8.4 degrees.
    const double t0 = eng::Time::timeAsDouble();
    EXPECT_NEAR(angles(0).x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles(0).y, 30.0f, 1e-3f);
    EXPECT_LT(distance(drawnCrown(0), crownTurned(0, Vec3(10.0f * std::sin(2.0 * t0), 30.0f, 0.0f))), 1e-4f);
    t.run(0.5);
    const double t1 = eng::Time::timeAsDouble();
    const eng::Mat4 drawn = drawnCrown(0);
    EXPECT_LT(distance(drawn, crownTurned(0, Vec3(10.0f * std::sin(2.0 * t1), 30.0f, 0.0f))), 1e-4f);
    // The resting matrix already holds the yaw of 30, so only the lean can make this difference.
    // At 8.4 degrees the crown's centre moves about 0.29 m.
    EXPECT_GT(distance(drawn, crowns[0]->transform().localToWorldMatrix()), 0.05f) << "it leans as drawn";
    // Only drawn: the tree itself stays in its resting direction.
    EXPECT_NEAR(angles(0).x, 0.0f, 1e-3f);
    EXPECT_NEAR(angles(0).y, 30.0f, 1e-3f);
    for (int i = 1; i < 3; ++i)  // no spread: every tree in step
        EXPECT_LT(distance(drawnCrown(i), crownTurned(i, Vec3(10.0f * std::sin(2.0 * t1), 30.0f, 0.0f))),
                  1e-4f);
}

TEST_F(Forest, SpreadsGiveEachTreeItsOwnSwingAndOnlyTheTreesSwing) {
    swinger->swingSpeedRandomnessX = 0.5f;
    swinger->directionRandomness = 90.0f;
    t.step();
    // The trees were gathered at the first step, so this child must get neither a sway nor a turn
    // to the resting direction.
    GameObject* late = GameObject::create("Late", &swinger->transform());  // added later: no swing
    auto* lateRenderer = late->addComponent<eng::MeshRenderer>();
    t.run(1.0);
    ASSERT_EQ(swinger->trees.size(), 3u);
    for (auto& tree : swinger->trees) {
        // A spread reaches equally to both sides: speed 2 +- 0.5 gives 1.5 to 2.5, and direction
        // 30 +- 90 gives -60 to 120.
        EXPECT_GE(tree.speedX, 1.5f);
        EXPECT_LE(tree.speedX, 2.5f);
        EXPECT_GE(tree.direction, -60.0f);
        EXPECT_LE(tree.direction, 120.0f);
    }
    EXPECT_NE(swinger->trees[0].speedX, swinger->trees[1].speedX);
    for (eng::MeshRenderer* crown : crowns)
        ASSERT_NE(crown->sway(), nullptr);
    EXPECT_NE(crowns[0]->sway()->speedX, crowns[1]->sway()->speedX);
    EXPECT_EQ(late->transform().rotation(), eng::math::identity());
    EXPECT_EQ(lateRenderer->sway(), nullptr);
}

TEST(GameScenery, TreesAlongTheFencesSwayAsDrawnAndRocksStayPut) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto swingers = eng::findObjectsOfType<game::TreeSwinger>();
    ASSERT_FALSE(swingers.empty());
    game::TreeSwinger* trees = swingers.front();
    ASSERT_GT(trees->trees.size(), 10u);
    eng::Transform& tree = *trees->trees.front().tree;
    auto* part = tree.gameObject().getComponentInChildren<eng::MeshRenderer>();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(part->sway(), nullptr);
    const eng::Quat before = tree.rotation();
    // The time is passed in, so the poses at 0.5 and 1.0 can be compared without relying on the
    // engine's clock. The matrix comes from a tree that must not move, so any difference is the
    // sway's.
    const eng::Mat4 drawnBefore = part->sway()->apply(part->transform().localToWorldMatrix(), 0.5);
    t.run(0.5);
    EXPECT_EQ(tree.rotation(), before) << "the sway is drawn; nothing moves headless";
    EXPECT_GT(distance(part->sway()->apply(part->transform().localToWorldMatrix(), 1.0), drawnBefore), 1e-3f);
    // What hangs under the swinger gets swung, so the holder may contain nothing but trees.
    for (int i = 0; i < trees->transform().childCount(); ++i)
        EXPECT_EQ(trees->transform().child(i)->gameObject().name(), "Tree");
    eng::GameObject* rocks = eng::World::current().findObject("Rocks");
    ASSERT_NE(rocks, nullptr);
    for (eng::MeshRenderer* rock : rocks->getComponentsInChildren<eng::MeshRenderer>())
        EXPECT_EQ(rock->sway(), nullptr);
}

struct Orientation : ::testing::Test {
    test::GameScene t;
    void SetUp() override {
        t.start(test::GameScene::kAllLevels);
        t.step();
    }
};

// The sign stands 10 m along +x from the player and must face -x; the flat one stands along +z, so
// facing the player is a yaw of 180. The third has no position set, as its turn is a fixed half
// circle.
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
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1. Five frames show that the pose is not turned further each frame.
        const eng::Quat want = eng::math::euler(-90.0f, 180.0f, 90.0f);
        EXPECT_NEAR(std::abs(glm::dot(b->transform().rotation(), want)), 1.0f, 1e-4f) << f;
        t.step();
    }
    // The player now stands beyond the sign. Had the sign kept tracking, it would face +x and the
    // dot product would be -1; the flat one's yaw would be near 101 instead of 180.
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
