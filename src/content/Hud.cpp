#include "content/Hud.h"

#include "content/Icons.h"
#include "content/JoystickView.h"
#include "content/Spinner.h"
#include "content/UiInputBridge.h"
#include "content/UiKit.h"
#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenRegion.h"
#include "platform/ui/Text.h"

namespace content {
using eng::GameObject;
using eng::Vec2;
using eng::Vec4;
using ui::rgba;

namespace {
const Vec2 kTopLeft(0.0f, 1.0f), kTop(0.5f, 1.0f), kCentre(0.5f, 0.5f);
const Vec4 kBacking = rgba(52, 40, 62);  // the HUD's plates
const Vec4 kTrack = rgba(30, 22, 38);    // an empty bar

eng::Image* bar(eng::Transform& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Vec4 back,
                Vec4 front, eng::Image** fillOut) {
    auto* bg = ui::image(parent, name, anchor, position, size, "roundedRect", back);
    auto* fill =
        ui::image(bg->transform(), "Fill", kCentre, Vec2(0), size - Vec2(12, 12), "roundedRect", front);
    fill->setSliced(false);
    fill->setFillMethod(eng::ImageFill::Horizontal);
    fill->setFillAmount(0.0f);
    *fillOut = fill;
    return bg;
}
}  // namespace

HudParts buildHud() {
    HudParts p;
    GameObject* canvasGo = GameObject::create("Canvas");
    canvasGo->addComponent<eng::Canvas>();
    canvasGo->addComponent<UiInputBridge>();
    p.canvas = canvasGo;
    eng::Transform& c = canvasGo->transform();

    GameObject* hud = ui::fill(c, "Hud");
    p.hud = hud;
    eng::Transform& h = hud->transform();

    // Coins, top left. Every part of the HUD sits on an opaque backing, so it reads the same
    // over sand, grass or a crowd of goblins.
    auto* coinBack =
        ui::image(h, "CoinBack", kTopLeft, Vec2(30, -40), Vec2(300, 110), "roundedRect", kBacking);
    p.coinIcon = ui::image(coinBack->transform(), "CoinIcon", Vec2(0, 0.5f), Vec2(20, 0), Vec2(86, 86),
                           "coin", Vec4(1));
    p.coinText = ui::label(coinBack->transform(), "CoinText", Vec2(0, 0.5f), Vec2(120, 0), Vec2(170, 90),
                           "0x", 58, Vec4(1), eng::TextAlignment::MiddleLeft);

    // Level bar, top centre, on a plate that carries its title, with the rage bar under it.
    ui::image(h, "LevelPlate", kTop, Vec2(90, -2), Vec2(560, 140), "roundedRect", kBacking);
    eng::Image* levelFill = nullptr;
    auto* levelBar =
        bar(h, "LevelBar", kTop, Vec2(90, -60), Vec2(520, 70), kTrack, rgba(120, 220, 90), &levelFill);
    p.levelFill = levelFill;
    p.levelText = ui::label(levelBar->transform(), "LevelText", Vec2(0.5f, 1.0f), Vec2(0, 56), Vec2(520, 60),
                            "Level 1", 50, Vec4(1));
    p.levelPercent =
        ui::label(levelBar->transform(), "LevelPercent", kCentre, Vec2(0), Vec2(520, 70), "0%", 40, Vec4(1));
    eng::Image* rageFill = nullptr;
    auto* rageBar =
        bar(h, "RageBar", kTop, Vec2(90, -150), Vec2(420, 44), kTrack, rgba(255, 110, 40), &rageFill);
    ui::label(rageBar->transform(), "RageText", kCentre, Vec2(0), Vec2(420, 44), "RAGE", 30,
              rgba(255, 240, 220));
    p.rageFill = rageFill;

    // Health, under the coins: full at the start, empty when it runs out.
    eng::Image* healthFill = nullptr;
    auto* healthBar =
        bar(h, "HealthBar", kTopLeft, Vec2(30, -170), Vec2(300, 44), kTrack, rgba(230, 60, 70), &healthFill);
    healthFill->setFillAmount(1.0f);
    ui::label(healthBar->transform(), "HealthText", kCentre, Vec2(0), Vec2(300, 44), "HEALTH", 28,
              rgba(255, 240, 240));
    p.healthFill = healthFill;

    // Everything above reaches 214 units down from the top (the health bar); the tutorial's
    // arrow keeps below this band, and signs in the world fade out before they reach it.
    GameObject* band = GameObject::create("TopBand", &h);
    auto* region = band->addComponent<eng::ScreenRegion>();
    region->setRegionName("hud");
    region->setKeepsWorldTextOut(true);
    eng::RectTransform& bandRect = eng::RectTransform::of(*band);
    bandRect.setAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
    bandRect.setPivot(Vec2(0.5f, 1.0f));
    bandRect.setSizeDelta(Vec2(0.0f, 230.0f));
    bandRect.setAnchoredPosition(Vec2(0.0f));
    p.topBand = &bandRect;

    // The floating joystick: drawn where the finger went down.
    GameObject* stickGo = GameObject::create("Joystick", &c);
    p.joystick = stickGo->addComponent<eng::Joystick>();
    auto* view = stickGo->addComponent<JoystickView>();
    view->joystick = p.joystick;
    view->base =
        ui::image(c, "JoystickBase", kCentre, Vec2(0), Vec2(220, 220), "ring", rgba(255, 255, 255, 0.55f));
    view->knob =
        ui::image(c, "JoystickKnob", kCentre, Vec2(0), Vec2(110, 110), "circle", rgba(255, 255, 255, 0.8f));
    view->base->gameObject().setActive(false);
    view->knob->gameObject().setActive(false);

    // Loading panel: dims the screen while the next area is built.
    GameObject* loading = ui::fill(c, "LoadingPanel");
    auto* dim = loading->addComponent<eng::Image>();
    dim->setColor(rgba(10, 8, 20, 0.7f));
    dim->setRaycastTarget(true);
    ui::label(loading->transform(), "LoadingText", kCentre, Vec2(0, 40), Vec2(900, 120),
              "Building next area…", 64, Vec4(1));
    auto* spinner = ui::image(loading->transform(), "Spinner", kCentre, Vec2(0, -110), Vec2(120, 120),
                              nullptr, rgba(255, 210, 80));
    spinner->setSprite(icons::get().spinner);
    spinner->gameObject().addComponent<Spinner>();
    loading->addComponent<eng::ScreenRegion>()->setRegionName("panel:loading");
    loading->setActive(false);
    p.loadingPanel = loading;
    return p;
}

}  // namespace content
