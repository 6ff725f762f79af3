/*
 * Builds two screens in code, each with its own camera and canvas from screenCanvas. The level
 * selector adds input handling, titles and an empty list node, then gives LevelSelectorUI that
 * node and the button template. The splash has only text, so it needs neither input nor a
 * selector.
 */
#include "content/Menus.h"

#include "content/UiInputBridge.h"
#include "content/UiKit.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"
#include "world/LevelSelectorUI.h"

namespace content {
using eng::GameObject;
using eng::Vec2;
using eng::Vec4;
using ui::rgba;

// The prefab is a static made on the first call, so its address stays valid for the selector that
// keeps a pointer to it.
const eng::Prefab& levelButtonPrefab() {
    static const eng::Prefab prefab("LevelButton", [] {
        GameObject* go = GameObject::create("LevelButton");
        eng::RectTransform& rt = eng::RectTransform::of(*go);
        // Both anchors are the same point, so the size delta below is the button's full size, 620
        // by 150.
        rt.setAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
        rt.setPivot(Vec2(0.5f, 1.0f));
        rt.setSizeDelta(Vec2(620, 150));
        auto* img = go->addComponent<eng::Image>();
        img->setSprite(eng::ProceduralSprites::builtin("roundedRect"));
        // Slicing keeps the corners round when the sprite is stretched to this wide shape.
        img->setSliced(true);
        img->setColor(rgba(255, 196, 64));
        go->addComponent<eng::Button>();
        ui::label(go->transform(), "Text", Vec2(0.5f), Vec2(0), Vec2(600, 140), "Level", 68, rgba(70, 40, 20),
                  eng::TextAlignment::MiddleCenter, false);
        return go;
    });
    return prefab;
}

namespace {
// A screen of its own: a camera that only clears to `background`, and a canvas over it.
GameObject* screenCanvas(Vec4 background) {
    GameObject* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<eng::Camera>()->setBackgroundColor(background);
    GameObject* canvas = GameObject::create("Canvas");
    canvas->addComponent<eng::Canvas>();
    // Only the canvas is returned; the camera is reached through its tag.
    return canvas;
}
}  // namespace

void buildLevelSelectorScreen() {
    GameObject* canvas = screenCanvas(Vec4(0.36f, 0.62f, 0.34f, 1.0f));
    canvas->addComponent<UiInputBridge>();
    eng::Transform& c = canvas->transform();
    ui::label(c, "Title", Vec2(0.5f, 1.0f), Vec2(0, -160), Vec2(1000, 200), "Goblin Squash", 120,
              rgba(255, 240, 200));
    ui::label(c, "Subtitle", Vec2(0.5f, 1.0f), Vec2(0, -330), Vec2(1000, 100), "Choose a level", 60, Vec4(1));
    // As wide as a level button, and anchored to the top like the titles, so the spacing between
    // them holds on any screen height.
    GameObject* list = ui::node(c, "Levels", Vec2(0.5f, 1.0f), Vec2(0, -480), Vec2(620, 1000));

    auto* selector = canvas->addComponent<game::LevelSelectorUI>();
    selector->button = &levelButtonPrefab();
    selector->c_levels = &list->transform();
}

void buildSplash() {
    GameObject* canvas = screenCanvas(Vec4(0.36f, 0.6f, 0.92f, 1.0f));
    auto* title = ui::label(canvas->transform(), "Title", Vec2(0.5f, 1.0f), Vec2(0, -360), Vec2(1040, 220),
                            "Goblin Squash", 136, rgba(255, 226, 140));
    title->setOutline(true, rgba(60, 34, 20, 0.9f), 7.0f);
    // Anchored to the bottom edge while the title hangs from the top, so the gap between them
    // takes up any difference in height.
    ui::label(canvas->transform(), "Loading", Vec2(0.5f, 0.0f), Vec2(0, 420), Vec2(820, 150), "Loading…", 72,
              Vec4(1));
}

}  // namespace content
