// A scene of the kind the demo needs: ground, a few lit coloured shapes, a camera, a label and
// a button, all built from code and counted by the headless backend.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvents.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Builds a complete small scene in code, then reads what the headless backend recorded for it and
// presses its button. The test hands buildDemo to the engine as a scene's builder, so the objects
// come into being when that scene loads. After two steps it compares the last frame's counts with
// what buildDemo placed. Pointer events at the middle of the screen then have to reach the
// button's listener, which raises g_clicks.
int g_clicks = 0;

void buildDemo() {
    auto shape = [](const char* name, MeshPtr mesh, Vec4 color, Vec3 pos) {
        auto* go = GameObject::create(name);
        go->transform().setPosition(pos);
        auto* r = go->addComponent<MeshRenderer>();
        r->setMesh(std::move(mesh));
        // One material is shared by the four shapes, so a shape's colour goes on its renderer; set
        // on the material, it would tint them all.
        static MaterialPtr lit = Material::create("lit");
        r->setMaterial(lit);
        r->setColor(color);
        return r;
    };
    shape("Ground", MeshBuilder::plane(Vec2(24, 100)), Vec4(0.45f, 0.6f, 0.35f, 1), Vec3(0));
    // Each shape is centred on its position, so it is lifted by half its height to rest on the
    // ground: 0.5 for the box and the ball, 0.9 for the pill of height 1.8.
    shape("Box", MeshBuilder::roundedBox(Vec3(1), 0.15f), Vec4(0.8f, 0.2f, 0.2f, 1), Vec3(-2, 0.5f, 0));
    auto* ball = shape("Ball", MeshBuilder::sphere(0.5f), Vec4(0.2f, 0.3f, 0.9f, 1), Vec3(0, 0.5f, 0));
    shape("Pill", MeshBuilder::capsule(0.4f, 1.8f), Vec4(0.9f, 0.7f, 0.1f, 1), Vec3(2, 0.9f, 0))
        ->setBlobShadow(true);

    auto* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles(Vec3(50, -30, 0));
    sun->addComponent<Light>();

    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->setFieldOfView(50.0f);
    cam->addComponent<CameraBrain>();
    // The real camera gets no pose of its own here: the brain moves it to this shot, 14 above the
    // ball and 10 behind it.
    auto* shot = GameObject::create("Shot")->addComponent<VirtualCamera>();
    shot->setFollow(&ball->transform());
    shot->setFollowOffset(Vec3(0, 14, -10));
    shot->setLookAt(&ball->transform());

    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    auto* title = GameObject::create("Title", &canvas->transform());
    auto& titleRect = RectTransform::of(*title);
    titleRect.setAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    titleRect.setSizeDelta(Vec2(800, 120));
    // Both anchors sit at the middle of the top edge, so this is an offset from there: 1920 - 150
    // = 1770, the height the test expects for the text's centre.
    titleRect.setAnchoredPosition(Vec2(0, -150));
    title->addComponent<Text>()->setText("Demo");

    auto* button = GameObject::create("Play", &canvas->transform());
    auto& buttonRect = RectTransform::of(*button);
    // No anchors or position are set, which leaves the button at the centre of the screen, where
    // the test presses it.
    buttonRect.setSizeDelta(Vec2(400, 140));
    auto* img = button->addComponent<Image>();
    img->setSprite(ProceduralSprites::builtin("roundedRect"));
    img->setSliced(true);
    button->addComponent<Button>()->addListener([] { ++g_clicks; });
}

TEST(DemoSceneTest, ShapesLabelAndButtonAreDrawnAndTheButtonWorks) {
    // A global keeps its value when the test is repeated in one process, so it is cleared first.
    g_clicks = 0;
    test::TestEngine t{false};
    t.addScene("Demo", buildDemo);
    t.start();
    t.step(2);
    const RenderFrame& f = t.backend().lastFrame();
    EXPECT_EQ(f.scene.stats.objects, 4);
    EXPECT_EQ(f.scene.stats.drawCalls, 4 + 1);  // four meshes share one material; plus the blob shadow
    EXPECT_TRUE(f.scene.camera.valid);
    // Only the button's image makes a quad; the title is counted under texts.
    EXPECT_EQ(f.ui.stats.quads, 1);
    EXPECT_EQ(f.ui.stats.texts, 1);
    EXPECT_NE(f.ui.quads[0].border, Vec4(0.0f));
    // Laid out although the canvas woke only after its children were placed (one build batch).
    Vec2 c = (f.ui.texts[0].corners[0] + f.ui.texts[0].corners[2]) * 0.5f;
    // Corners 0 and 2 are opposite each other, so their average is the middle of the text's box.
    EXPECT_NEAR(c.x, 540.0f, 1e-3f);
    EXPECT_NEAR(c.y, 1770.0f, 1e-3f);
    UiEvents::pointerDown(Vec2(540, 960), 0);
    UiEvents::pointerUp(Vec2(540, 960), 0);
    EXPECT_EQ(g_clicks, 1);
}

}  // namespace
