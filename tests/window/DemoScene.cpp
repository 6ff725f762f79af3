/*
 * Fills the running engine's world with a fixed set of objects and hands back pointers to the few
 * that a test looks up again. Mesh objects go through one small helper that places them and
 * returns the renderer for further settings, while the sparks, the world label and the canvas are
 * put together directly. The world holds the objects, so the returned pointers are good only while
 * it lives. The demo scene's test compares pixels, counts and texts with the values chosen here,
 * so moving, recolouring or renaming something can break it.
 */
#include "window/DemoScene.h"

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldText.h"

using namespace eng;

namespace wintest {
namespace {

// Draws its line afresh in each onGui call and keeps no state. The frame rate in it is fixed text,
// not a measurement, so the test can look for the exact string.
class OverlayLine : public Component {
public:
    void onGui() override {
        GuiStyle style;
        style.fontSize = 18.0f;
        style.padding = GuiPadding::all(6.0f);
        Gui::setColor(Vec4(1.0f, 0.95f, 0.4f, 1.0f));
        Gui::textArea("overlay 60 fps", style);
    }
};

// Returning the renderer lets the caller add a blob shadow or, through transform(), a rotation
// that the helper has no parameter for.
MeshRenderer* shape(const char* name, const MeshPtr& mesh, const MaterialPtr& material, Vec3 at) {
    auto* go = GameObject::create(name);
    go->transform().setPosition(at);
    auto* r = go->addComponent<MeshRenderer>();
    r->setMesh(mesh);
    r->setMaterial(material);
    return r;
}

}  // namespace

DemoScene buildDemoScene() {
    DemoScene d;
    // Render settings are shared, so values left by an earlier scene would otherwise change this
    // picture.
    RenderSettings::reset();

    auto* camGo = GameObject::create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition(Vec3(0, 9, -7));
    // From 9 up and 7 back the camera looks at a ground point 8.5 ahead, about 47 degrees
    // downwards, so both the ground and the fronts of the shapes are in view.
    camGo->transform().lookAt(Vec3(0, 0, 1.5f));
    d.camera = camGo->addComponent<Camera>();
    d.camera->setFieldOfView(50.0f);
    d.camera->setBackgroundColor(Vec4(0.55f, 0.78f, 0.95f, 1.0f));

    auto* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun->addComponent<Light>();

    auto ground = Material::create("Ground", Vec4(0.55f, 0.78f, 0.42f, 1.0f));
    // Matte, so that no highlight pales the green that the test samples.
    ground->setSmoothness(0.0f);
    shape("Ground", MeshBuilder::plane(Vec2(30.0f), 1), ground, Vec3(0.0f));

    auto red = Material::create("Red", Vec4(0.9f, 0.2f, 0.22f, 1.0f));
    red->setSmoothness(0.6f);
    d.redBall = shape("Red ball", MeshBuilder::sphere(0.8f), red, Vec3(-2.2f, 0.8f, 1.0f));
    // This shadow and the character's are the two that the test expects in the frame's statistics.
    d.redBall->setBlobShadow(true, 0.8f);

    auto blue = Material::create("Blue", Vec4(0.25f, 0.45f, 0.9f, 1.0f));
    // The box is 1.4 high and centred at 0.7, so it stands on the ground at y 0; the capsule and
    // the cylinder are also placed at half their height. The cone is placed at y 0 instead.
    shape("Blue box", MeshBuilder::roundedBox(Vec3(1.4f), 0.25f), blue, Vec3(2.3f, 0.7f, 2.0f))
        ->transform()
        .setEulerAngles(Vec3(0.0f, 30.0f, 0.0f));

    auto gold = Material::create("Gold", Vec4(1.0f, 0.78f, 0.2f, 1.0f));
    gold->setSmoothness(0.8f);
    shape("Cone", MeshBuilder::cone(0.6f, 1.4f), gold, Vec3(0.4f, 0.0f, 4.0f));

    auto violet = Material::create("Violet", Vec4(0.55f, 0.35f, 0.85f, 1.0f));
    d.character = shape("Character", MeshBuilder::capsule(0.35f, 1.4f), violet, Vec3(0.0f, 0.7f, 0.5f));
    d.character->setBlobShadow(true, 0.5f);

    auto glass = Material::create("Glass", Vec4(0.7f, 0.9f, 1.0f, 0.45f));
    // The colour's alpha of 0.45 goes with this switch, which marks the material as transparent.
    glass->setTransparent(true);
    glass->setSmoothness(0.9f);
    shape("Glass", MeshBuilder::cylinder(0.45f, 1.2f), glass, Vec3(-0.8f, 0.6f, -1.6f));

    auto* fountain = GameObject::create("Sparks");
    fountain->transform().setPosition(Vec3(2.0f, 1.6f, -1.0f));
    auto* ps = fountain->addComponent<ParticleSystem>();
    // Looping keeps the sparks coming after the duration of one second, so some are in the air
    // whichever frame is captured.
    ps->settings().looping = true;
    ps->settings().emissionRate = 60.0f;
    ps->settings().duration = 1.0f;
    ps->settings().spreadAngle = 25.0f;
    ps->settings().speed = 3.0f;
    ps->settings().size = 0.2f;
    ps->settings().startColor = Vec4(1.0f, 0.85f, 0.3f, 1.0f);
    // A fixed seed, set before play(), keeps the sparks the same from run to run.
    ps->setSeed(7);
    ps->play();

    // On the ground and about 4.6 units from the nearest shape, the cone at (0.4, 4), which leaves
    // the sampled patch plain green.
    d.groundProbe = Vec3(-4.0f, 0.0f, 5.5f);

    auto* label = GameObject::create("World label");
    // Same x and z as the blue box, and 0.2 above its top at 1.4.
    label->transform().setPosition(Vec3(2.3f, 1.6f, 2.0f));
    auto* wt = label->addComponent<WorldText>();
    wt->setText("Box");

    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    auto* title = GameObject::create("Title", &canvas->transform());
    auto& titleRect = RectTransform::of(*title);
    titleRect.setSizeDelta(Vec2(900, 140));
    // Positive y is up on the canvas, so the title at 760 sits near the top and the button at -700
    // near the bottom. The test checks both places.
    titleRect.setAnchoredPosition(Vec2(0, 760));
    d.label = title->addComponent<Text>();
    d.label->setText("Goblin Demo");
    d.label->setFontSize(96.0f);
    d.label->setColor(Vec4(1.0f));
    d.label->setOutline(true, Vec4(0.1f, 0.1f, 0.2f, 1.0f), 5.0f);

    auto* button = GameObject::create("Button", &canvas->transform());
    auto& buttonRect = RectTransform::of(*button);
    buttonRect.setSizeDelta(Vec2(520, 170));
    buttonRect.setAnchoredPosition(Vec2(0, -700));
    auto* image = button->addComponent<Image>();
    image->setSprite(ProceduralSprites::builtin("roundedRect"));
    // Sliced drawing keeps the rounded corners in shape while the sprite is stretched to 520 x
    // 170.
    image->setSliced(true);
    image->setColor(Vec4(1.0f, 0.62f, 0.15f, 1.0f));
    button->addComponent<Button>();
    auto* caption = GameObject::create("Caption", &button->transform());
    // The caption takes its size from the button, so resizing the button needs no second change
    // here.
    RectTransform::of(*caption).stretchToParent();
    d.buttonCaption = caption->addComponent<Text>();
    d.buttonCaption->setText("Play");
    d.buttonCaption->setFontSize(80.0f);

    auto* coin = GameObject::create("Coin", &canvas->transform());
    auto& coinRect = RectTransform::of(*coin);
    coinRect.setSizeDelta(Vec2(120, 120));
    coinRect.setAnchoredPosition(Vec2(-420, 600));
    coin->addComponent<Image>()->setSprite(ProceduralSprites::builtin("coin"));

    GameObject::create("Overlay")->addComponent<OverlayLine>();
    return d;
}

}  // namespace wintest
