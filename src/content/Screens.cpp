/*
 * Builds the panels that lie over the game on the HUD's canvas and hands their parts to the
 * components that work with them. buildScreens() creates them in drawing order, as later siblings
 * lie in front, and returns the pointers in a ScreenParts. wireUiManager() passes these and the
 * HUD's parts to UiManager, so it must run after buildScreens(); wireLevelBar() needs only the
 * HUD. The start panel is left showing, while the win panel, the banner, the move hint and the HUD
 * begin hidden.
 */
#include "content/Screens.h"

#include "content/Confetti.h"
#include "content/Icons.h"
#include "content/MoveHint.h"
#include "content/Tuning.h"
#include "content/UiKit.h"
#include "content/WinCountUp.h"
#include "core/GameFlowService.h"
#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenRegion.h"
#include "platform/ui/Text.h"
#include "presentation/HudController.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/ScaleAnim.h"
#include "presentation/UiManager.h"
#include "presentation/UiTapToStart.h"
#include "world/LevelProgress.h"

namespace content {
using eng::GameObject;
using eng::Vec2;
using eng::Vec4;
using ui::rgba;

namespace {
// Anchors as shares of the parent, with y upwards: an offset of -360 from kTop lies below the top
// edge, and 420 from kBottom lies above the bottom edge.
const Vec2 kCentre(0.5f), kTop(0.5f, 1.0f), kBottom(0.5f, 0.0f);
const Vec4 kGold = rgba(255, 226, 140);

// With `catchesTaps` set, the image takes the taps that land on it even when its colour is fully
// transparent, which the start panel's tap area relies on.
eng::Image* backdrop(GameObject& panel, Vec4 color, bool catchesTaps) {
    auto* img = panel.addComponent<eng::Image>();
    img->setColor(color);
    img->setRaycastTarget(catchesTaps);
    return img;
}

// A tap anywhere starts the round: the tap area covers the whole screen.
GameObject* buildStartPanel(eng::Transform& canvas, eng::Joystick* joystick) {
    GameObject* start = ui::fill(canvas, "StartPanel");
    start->addComponent<eng::ScreenRegion>()->setRegionName("panel:start");
    backdrop(*start, rgba(20, 14, 30, 0.3f), false);
    const Vec4 ink = rgba(60, 34, 20, 0.9f);
    ui::label(start->transform(), "Title", kTop, Vec2(0, -360), Vec2(1040, 220), "Goblin Squash", 136, kGold)
        ->setOutline(true, ink, 7.0f);
    auto* tap = ui::label(start->transform(), "TapToStart", kBottom, Vec2(0, 420), Vec2(820, 150),
                          "Tap to start", 88, Vec4(1));
    tap->setOutline(true, ink, 5.0f);
    auto* pulse = tap->gameObject().addComponent<game::ScaleAnim>();
    pulse->_duration = 0.6f;
    pulse->_targetScale = eng::Vec3(1.12f, 1.12f, 1.0f);
    // Made last so that it lies in front of the title and the label and gets the tap; its alpha of
    // 0 keeps both of them visible.
    GameObject* area = ui::fill(start->transform(), "TapArea");
    backdrop(*area, Vec4(0.0f), true);
    area->addComponent<game::UiTapToStart>()->_joystick = joystick;
    return start;
}

// `coins` receives the label of the count, which buildScreens() keeps for wireUiManager(); it must
// not be null.
GameObject* buildWinPanel(eng::Transform& canvas, eng::Text** coins) {
    GameObject* win = ui::fill(canvas, "WinPanel");
    win->addComponent<eng::ScreenRegion>()->setRegionName("panel:win");
    backdrop(*win, rgba(10, 8, 20, 0.78f), true);
    ui::label(win->transform(), "Title", kCentre, Vec2(0, 340), Vec2(1040, 160), "All levels cleared!", 92,
              kGold);
    GameObject* row = ui::node(win->transform(), "WinCoins", kCentre, Vec2(0, 90), Vec2(620, 160));
    ui::image(row->transform(), "Coin", kCentre, Vec2(-200, 0), Vec2(130, 130), "coin", Vec4(1));
    *coins = ui::label(row->transform(), "Count", kCentre, Vec2(90, 0), Vec2(400, 150), "0x", 100, Vec4(1),
                       eng::TextAlignment::MiddleLeft);
    auto* again = ui::image(win->transform(), "PlayAgain", kCentre, Vec2(0, -250), Vec2(580, 170),
                            "roundedRect", rgba(255, 170, 50), true);
    ui::label(again->transform(), "Text", kCentre, Vec2(0), Vec2(560, 160), "Play again", 76, Vec4(1));
    // Keeps coins and upgrades: back to the start scene, and the game goes on from level 1.
    again->gameObject().addComponent<eng::Button>()->addListener([] {
        // Looked up at the press, not captured here: buildAllLevels() sets LvlPRogress on the flow
        // only after the screens are built. If either is missing, the press does nothing.
        if (auto* flow = game::GameFlowService::Instance.get())
            if (game::LevelProgress* progress = flow->LvlPRogress.get()) progress->GoTonLevelSelector();
    });
    win->addComponent<WinCountUp>();
    win->setActive(false);
    return win;
}

// "drag to move" over the lower screen with a hand sliding over it; the hint's component lives
// on the canvas, so the hint can be hidden until the round starts.
void buildMoveHint(eng::Transform& canvas) {
    GameObject* hint = ui::node(canvas, "MoveHint", kBottom, Vec2(0, 330), Vec2(900, 300));
    auto* text = ui::label(hint->transform(), "Text", kCentre, Vec2(0, -90), Vec2(900, 110), "drag to move",
                           72, Vec4(1));
    text->setOutline(true, rgba(60, 34, 20, 0.9f), 5.0f);
    auto* hand = ui::image(hint->transform(), "Hand", kCentre, Vec2(0, 60), Vec2(170, 170), nullptr, Vec4(1));
    // The image is made without a named sprite, since the hand is a picture from the icons, set
    // here.
    hand->setSprite(icons::get().hand);
    auto* view = canvas.gameObject().addComponent<MoveHint>();
    view->hint = hint;
    view->hand = &eng::RectTransform::of(hand->gameObject());
    hint->setActive(false);
}

// The level's end: "Level complete!" on a ribbon across the upper screen, under falling confetti.
GameObject* buildLevelCompleteBanner(eng::Transform& canvas) {
    GameObject* banner = ui::fill(canvas, "LevelComplete");
    banner->addComponent<eng::ScreenRegion>()->setRegionName("banner:complete");
    GameObject* confetti = ui::fill(banner->transform(), "Confetti");
    const Vec4 colours[] = {rgba(255, 214, 70), rgba(240, 80, 90),   rgba(90, 200, 255),
                            rgba(130, 220, 90), rgba(200, 120, 255), rgba(255, 150, 60)};
    // Six colours taken in turn give eight pieces of each: pieces 0, 6, 12 and so on share the
    // first colour.
    for (int i = 0; i < 48; ++i) {
        auto* piece = ui::image(confetti->transform(), "Piece", Vec2(0.0f, 1.0f), Vec2(0), Vec2(26, 44),
                                nullptr, colours[i % 6]);
        // Falling pieces must not take taps meant for what lies under them.
        piece->setRaycastTarget(false);
    }
    confetti->addComponent<Confetti>();
    // Low on the screen: the door and the crowd show above it.
    auto* ribbon = ui::image(banner->transform(), "Ribbon", kCentre, Vec2(0, -420), Vec2(1000, 220),
                             "roundedRect", rgba(52, 40, 62));
    ui::label(ribbon->transform(), "Text", kCentre, Vec2(0), Vec2(960, 200), "Level complete!", 104, kGold)
        ->setOutline(true, rgba(60, 34, 20, 0.9f), 6.0f);
    banner->setActive(false);
    return banner;
}

game::MoneyCollectionVfx* buildCoinFlight(eng::Transform& canvas, const HudParts& hud) {
    const Tuning& t = Tuning::get();
    GameObject* holder = ui::node(canvas, "CoinFlight", kCentre, Vec2(0), Vec2(0));
    // One hidden coin for each in the tuning's count, made up front under the holder that
    // MoneyCollectionVfx gets as its image parent. The holder has no size and sits at the centre,
    // so each coin is laid at the middle of the canvas.
    for (int i = 0; i < t.coins.count; ++i)
        ui::image(holder->transform(), "Coin", kCentre, Vec2(0), Vec2(84, 84), "coin", Vec4(1))
            ->gameObject()
            .setActive(false);
    auto* vfx = holder->addComponent<game::MoneyCollectionVfx>();
    vfx->minTimeToSpread = t.coins.minTime;
    vfx->maxTimeToSpread = t.coins.maxTime;
    // The field takes an int, so the ease is passed by its enum value.
    vfx->type = static_cast<int>(eng::Ease::OutQuad);
    // targetRect and moneyIcon are the same HUD icon, once as a rectangle and once as an object,
    // so the HUD must be built first.
    vfx->targetRect = &eng::RectTransform::of(hud.coinIcon->gameObject());
    vfx->vfxImageParent = &holder->transform();
    vfx->moneyIcon = &hud.coinIcon->gameObject();
    vfx->moneyText = &hud.coinText->gameObject();
    return vfx;
}
}  // namespace

ScreenParts buildScreens(const HudParts& hud) {
    ScreenParts p;
    eng::Transform& c = hud.canvas->transform();
    // Back to front: the store and the level's end banner under the coins, the start panel over
    // them; then the loading panel and the win panel over everything.
    p.store = buildStorePanel(c);
    buildMoveHint(c);
    p.levelComplete = buildLevelCompleteBanner(c);
    p.coinFlight = buildCoinFlight(c, hud);
    p.startPanel = buildStartPanel(c, hud.joystick);
    // The loading panel came with the HUD, before these panels, so it is moved to the front; the
    // win panel, made after that, lands over it. Swapping the two steps would put the loading
    // panel on top.
    hud.loadingPanel->transform().setAsLastSibling();
    p.winPanel = buildWinPanel(c, &p.winCoins);
    // Sits on the canvas, not on the HUD object, so hiding the HUD below does not switch it off.
    auto* health = hud.canvas->addComponent<game::HudController>();
    const Tuning& t = Tuning::get();
    health->refillDelay = t.combat.refillDelay;
    health->refillRate = t.combat.refillRate;
    health->stunTime = t.combat.stunTime;
    health->knockBack = t.combat.knockBack;
    hud.hud->setActive(false);  // shown when the round starts
    return p;
}

void wireUiManager(game::UiManager& ui, const HudParts& hud, const ScreenParts& screens) {
    ui.hudPanel = hud.hud;
    ui.startPanel = screens.startPanel;
    ui.winPanel = screens.winPanel;
    ui.sprCollectible = eng::ProceduralSprites::builtin("coin");
    ui.icnCollectibleCoin = hud.coinIcon;
    ui.txtCollectibleCoin = hud.coinText;
    ui._healthBar = hud.healthFill;
    ui.txtWinCollectible = screens.winCoins;
    ui._store = screens.store.store;
    ui._storeContent = screens.store.content;
    ui._canvasGroup = screens.store.group;
    ui._loadingPanel = hud.loadingPanel;
    ui._levelCompleteBanner = screens.levelComplete;
    ui.storeFadeTime = Tuning::get().ui.storeFade;
    // buildCameraRig() gives the same tuning value to the end shot as its hold time, so a change
    // to it reaches both the banner and the camera.
    ui.levelCompleteTime = Tuning::get().ui.levelComplete;
}

void wireLevelBar(game::LevelProgress& progress, const HudParts& hud) {
    progress._image = hud.levelFill;
    progress._percentText = hud.levelPercent;
    progress._levelText = hud.levelText;
}

}  // namespace content
