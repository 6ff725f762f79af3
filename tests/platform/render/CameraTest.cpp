// Camera projection between world and screen, and which camera counts as the main one.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Checks how Camera maps world points to pixels and back, where the z of a screen point is the
// depth along the view axis. The fixture builds one camera with a field of view of 50, and the
// tests move or turn it through its transform before they project. The expected centre of (540,
// 960) stands for a screen of 1080 by 1920. A separate test without the fixture checks which
// camera Camera::main picks as cameras are tagged, disabled and deactivated.
class CameraProjection : public ::testing::Test {
protected:
    void SetUp() override {
        go = GameObject::create("cam");
        cam = go->addComponent<Camera>();
        cam->setFieldOfView(50.0f);
    }
    test::TestEngine t{false};
    GameObject* go = nullptr;
    Camera* cam = nullptr;
};

TEST_F(CameraProjection, PointStraightAheadLandsAtTheCentreWithItsDistanceAsDepth) {
    go->transform().setPosition(Vec3(3, 2, 1));
    // Same x and y as the camera and 11 - 1 = 10 further along +z, the way an unturned camera
    // looks.
    Vec3 s = cam->worldToScreenPoint(Vec3(3, 2, 11));
    EXPECT_NEAR(s.x, 540.0f, 1e-3f);
    EXPECT_NEAR(s.y, 960.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-4f);
}

TEST_F(CameraProjection, DirectionsOnScreenFollowTheCameraAxes) {
    // Turned to look along +x: world +z is then to the camera's left.
    go->transform().setEulerAngles(Vec3(0, 90, 0));
    struct Case {
        Vec3 world;
        bool right, up;
    } cases[] = {
        {Vec3(10, 0, -3), true, false},  // camera right (world −z)
        {Vec3(10, 3, 3), false, true},   // camera left and up
    };
    for (const auto& c : cases) {
        Vec3 s = cam->worldToScreenPoint(c.world);
        EXPECT_EQ(s.x > 540.0f, c.right) << c.world.z;
        // The first point is level with the camera, so its y sits at about 960 and neither side
        // can be asserted.
        if (c.up) {
            EXPECT_GT(s.y, 960.0f);
        }
        // Both points are 10 along the view axis, though their straight distances are about 10.4
        // and 10.9: depth is not distance.
        EXPECT_NEAR(s.z, 10.0f, 1e-4f);
    }
}

TEST_F(CameraProjection, PointBehindHasNegativeDepthAndMirrorsThroughTheCentre) {
    // Dividing by a depth of -5 flips both signs: 2 / -5 and 1 / -5 are negative, hence the
    // mirrored position.
    Vec3 s = cam->worldToScreenPoint(Vec3(2, 1, -5));
    EXPECT_NEAR(s.z, -5.0f, 1e-4f);
    // Up-right behind the camera shows down-left of the centre.
    EXPECT_LT(s.x, 540.0f);
    EXPECT_LT(s.y, 960.0f);
}

TEST_F(CameraProjection, ScreenPointsRoundTripAndRaysStartOnTheNearPlane) {
    go->transform().setPosition(Vec3(0, 14, -10));
    go->transform().lookAt(Vec3(0, 0, 0));
    Vec3 world(1.5f, 0.5f, 2.0f);
    Vec3 s = cam->worldToScreenPoint(world);
    // Works only because s still carries its depth in z; x and y alone would name a whole ray of
    // points.
    Vec3 back = cam->screenToWorldPoint(s);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);

    Ray centre = cam->screenPointToRay(Vec2(540, 960));
    EXPECT_NEAR(glm::dot(centre.direction, go->transform().forward()), 1.0f, 1e-5f);
    Ray r = cam->screenPointToRay(Vec2(s.x, s.y));
    // Measured from the ray's own origin, which lies on the near plane and not at the camera; the
    // point must still be straight along the ray.
    Vec3 toWorld = glm::normalize(world - r.origin);
    EXPECT_NEAR(glm::dot(toWorld, r.direction), 1.0f, 1e-4f);
}

TEST_F(CameraProjection, FollowsTheBackendScreenSize) {
    // Set after the camera was made, so the projection has to use the current size and not one
    // kept from creation.
    t.backend().setScreenSize(Vec2(720, 1280));
    Vec3 s = cam->worldToScreenPoint(Vec3(0, 0, 4));
    EXPECT_NEAR(s.x, 360.0f, 1e-3f);
    EXPECT_NEAR(s.y, 640.0f, 1e-3f);
    EXPECT_NEAR(cam->aspect(), 720.0f / 1280.0f, 1e-6f);
}

TEST_F(CameraProjection, GlMatricesPutPointsAheadInsideTheClipVolume) {
    Vec4 clip = cam->viewProjectionMatrix() * Vec4(0.5f, 0.2f, 20.0f, 1.0f);
    Vec3 ndc = Vec3(clip) / clip.w;
    EXPECT_GT(clip.w, 0.0f);
    for (int i = 0; i < 3; ++i)
        EXPECT_LT(std::abs(ndc[i]), 1.0f);
    Vec3 s = cam->worldToViewportPoint(Vec3(0.5f, 0.2f, 20.0f));
    // Clip coordinates run from -1 to 1 and viewport ones from 0 to 1, so halving and adding 0.5
    // must make both paths agree.
    EXPECT_NEAR(ndc.x * 0.5f + 0.5f, s.x, 1e-5f);
    EXPECT_NEAR(ndc.y * 0.5f + 0.5f, s.y, 1e-5f);
}

TEST_F(CameraProjection, BadSettingsAreRefusedAndKept) {
    cam->setFieldOfView(-3.0f);
    cam->setClipPlanes(5.0f, 1.0f);
    EXPECT_EQ(cam->fieldOfView(), 50.0f);
    // No valid clip planes were ever set here, so 0.3 is the default, untouched by the refused
    // pair whose near plane lay beyond its far one.
    EXPECT_EQ(cam->nearClip(), 0.3f);
}

TEST(CameraMain, PrefersTheEnabledTaggedCameraElseTheFirstLiveOne) {
    test::TestEngine t{false};
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = GameObject::create("a")->addComponent<Camera>();
    auto* bGo = GameObject::create("b");
    auto* b = bGo->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), a);
    bGo->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), b);
    b->setEnabled(false);
    // b keeps its tag, but a disabled camera does not count, so the choice falls back to a.
    EXPECT_EQ(Camera::main(), a);
    a->gameObject().setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
