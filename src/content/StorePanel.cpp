/*
 * Builds the upgrade store's interface in code and connects it to the controller that runs it.
 * buildStorePanel lays out the fixed part, a backdrop with a heading and a parent for the rows,
 * and returns its handles in StorePanelParts. buildStore reads those handles, so the panel must be
 * built first; it adds the row prefab, the spacing and the three upgrades with their costs and
 * icons. The rows themselves are described by storeRowPrefab, which uses lockPanel and
 * purchaseFlash for the two pieces that start inactive.
 */
#include "content/StorePanel.h"

#include "content/Icons.h"
#include "content/Tuning.h"
#include "content/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenRegion.h"
#include "platform/ui/Text.h"
#include "presentation/ImageAnimator.h"
#include "store/ItemsValueController.h"
#include "store/StoreController.h"

namespace content {
using eng::GameObject;
using eng::Vec2;
using eng::Vec4;
using ui::rgba;

namespace {
// Everything on this panel is anchored at centres: the rows are placed by world position while
// the scene is being made, before the canvas has laid its children out for the screen, and a
// centre anchor is the one point that does not depend on the parent's size.
const Vec2 kCentre(0.5f);
// Row centres 340 apart with rows 320 wide leave 20 units between neighbours. Three rows span 2 *
// 340 + 320 = 1000, which fits the 1020 wide Rows node; a wider row or gap needs a wider node and
// backdrop.
constexpr float kRowWidth = 320.0f;
constexpr float kRowGap = 340.0f;
const Vec4 kInk = rgba(70, 42, 24);
}  // namespace

// The lock panel lies on the button under its coin and price, so a locked price stays legible.
GameObject* lockPanel(eng::Transform& button) {
    GameObject* lock = ui::fill(button, "LockPanel");
    auto* shade = lock->addComponent<eng::Image>();
    shade->setSprite(eng::ProceduralSprites::builtin("roundedRect"));
    shade->setSliced(true);
    shade->setColor(rgba(60, 48, 66, 0.7f));
    // The shade is no raycast target, so it does not take presses meant for the button beneath it;
    // it only shows the lock.
    shade->setRaycastTarget(false);
    // The padlock hangs over the button's upper right corner: on a 280 by 124 button the corner is
    // at (140, 62), while the padlock reaches (124 + 39, 54 + 39) = (163, 93).
    auto* padlock =
        ui::image(lock->transform(), "Lock", kCentre, Vec2(124, 54), Vec2(78, 78), nullptr, Vec4(1));
    padlock->setSprite(icons::get().lock);
    lock->setActive(false);
    return lock;
}

namespace {
// Returns the button and hands back its price label and lock panel through the two pointers. Both
// are written without a check, so neither may be null.
eng::Button* buyButton(eng::Transform& row, eng::Text** price, GameObject** lock) {
    auto* img = ui::image(row, "BuyButton", kCentre, Vec2(0, -205), Vec2(280, 124), "roundedRect",
                          rgba(120, 200, 80), true);
    auto* button = img->gameObject().addComponent<eng::Button>();
    *lock = lockPanel(img->transform());
    // Coin and price are made after the lock panel because later siblings draw on top; made
    // earlier, they would be dimmed by the shade.
    ui::image(img->transform(), "Coin", kCentre, Vec2(-82, 0), Vec2(72, 72), "coin", Vec4(1));
    *price = ui::label(img->transform(), "Price", kCentre, Vec2(34, 0), Vec2(170, 100), "0", 60, Vec4(1),
                       eng::TextAlignment::MiddleCenter, true);
    return button;
}
}  // namespace

GameObject* purchaseFlash(eng::Transform& row, Vec2 at, Vec2 size) {
    // The frames belong to the shared icon set and must hold at least one entry, since front() is
    // read unchecked. The image shows that first frame until the animator, which gets the same
    // image and the whole list, changes it.
    const auto& frames = icons::get().flash;
    auto* img = ui::image(row, "PurchaseFlash", kCentre, at, size, nullptr, Vec4(1));
    img->setSprite(frames.front());
    auto* animator = img->gameObject().addComponent<game::ImageAnimator>();
    animator->_image = img;
    animator->_sprites = frames;
    img->gameObject().setActive(false);
    return &img->gameObject();
}

const eng::Prefab& storeRowPrefab() {
    // Made on the first call and shared afterwards, so the address buildStore keeps in _shopPf
    // stays valid.
    static const eng::Prefab prefab("StoreRow", [] {
        GameObject* go = GameObject::create("StoreRow");
        eng::RectTransform& rt = eng::RectTransform::of(*go);
        rt.setAnchors(kCentre, kCentre);
        // The offsets below count from the row's centre, so the row runs from 310 down to -310.
        // The title's top edge is at 258 + 40 = 298 and the button's bottom edge at -205 - 62 =
        // -267.
        rt.setSizeDelta(Vec2(kRowWidth, 620));
        auto* back = go->addComponent<eng::Image>();
        back->setSprite(eng::ProceduralSprites::builtin("roundedRect"));
        back->setSliced(true);
        back->setColor(rgba(255, 244, 222));
        back->setRaycastTarget(false);
        eng::Transform& r = go->transform();
        auto* row = go->addComponent<game::ItemsValueController>();
        auto* title = ui::label(r, "Title", kCentre, Vec2(0, 258), Vec2(300, 80), "", 42, kInk,
                                eng::TextAlignment::MiddleCenter, false);
        // Disc, icon and flash share the centre (0, 95) and are made back to front, so the 300
        // wide flash plays over the 170 wide icon.
        ui::image(r, "IconBack", kCentre, Vec2(0, 95), Vec2(200, 200), "circle", rgba(250, 226, 180));
        auto* icon = ui::image(r, "Icon", kCentre, Vec2(0, 95), Vec2(170, 170), nullptr, Vec4(1));
        GameObject* flash = purchaseFlash(r, Vec2(0, 95), Vec2(300, 300));
        auto* level = ui::label(r, "Level", kCentre, Vec2(0, -70), Vec2(300, 80), "Lvl 1", 50, kInk,
                                eng::TextAlignment::MiddleCenter, false);
        eng::Text* price = nullptr;
        GameObject* lock = nullptr;
        row->_buyBtn = buyButton(r, &price, &lock);
        row->_lockPanel = lock;
        // The labels are told apart only by their place in this list: price, level, title, which
        // is not their order on screen.
        row->_text = {price, level, title};
        row->_icn = icon;
        row->_imageAnimator = flash;
        return go;
    });
    return prefab;
}

StorePanelParts buildStorePanel(eng::Transform& canvas) {
    StorePanelParts p;
    // The canvas component is looked up on the given transform's own object, so pass the canvas
    // itself and not one of its children.
    p.canvas = canvas.gameObject().getComponent<eng::Canvas>();
    p.store = ui::fill(canvas, "StorePanel");
    p.store->addComponent<eng::ScreenRegion>()->setRegionName("panel:store");
    // Fading and switching are kept on two objects: the group on this child sets the alpha, while
    // the parent StorePanel is made active or inactive.
    p.content = ui::fill(p.store->transform(), "StoreContent");
    p.group = p.content->addComponent<eng::CanvasGroup>();
    p.group->setAlpha(0.0f);
    // The backdrop lets touches through, so the stick still works around the rows.
    auto* backdrop = ui::image(p.content->transform(), "Backdrop", kCentre, Vec2(0, -530), Vec2(1060, 800),
                               "roundedRect", rgba(46, 32, 56, 0.82f));
    p.backdrop = &backdrop->transform();
    p.heading = &ui::label(backdrop->transform(), "Heading", kCentre, Vec2(0, 335), Vec2(900, 100),
                           "Upgrades", 66, rgba(255, 226, 140))
                     ->gameObject();
    // Centred 40 below the backdrop's middle, the 620 high rows reach up to -40 + 310 = 270, which
    // clears the heading's lower edge at 335 - 50 = 285.
    GameObject* rows = ui::node(backdrop->transform(), "Rows", kCentre, Vec2(0, -40), Vec2(1020, 640));
    p.rows = &rows->transform();
    // An empty marker, not a row. It stands one gap left of the middle, so three rows spaced by
    // kRowGap land at -340, 0 and 340.
    GameObject* first =
        ui::node(rows->transform(), "FirstRow", kCentre, Vec2(-kRowGap, 0), Vec2(kRowWidth, 620));
    p.firstRow = &eng::RectTransform::of(*first);
    p.store->setActive(false);
    return p;
}

game::StoreController* buildStore(const StorePanelParts& panel) {
    const Tuning& t = Tuning::get();
    const auto& icon = icons::get();
    auto* store = GameObject::create("Store")->addComponent<game::StoreController>();
    store->_count = game::StoreController::kSlots;
    store->_shopPf = &storeRowPrefab();
    store->_previousPose = panel.firstRow;
    store->_parent = panel.rows;
    store->_distanceBetweenButtons = kRowGap;
    store->_rootCanvas = panel.canvas;
    // Each entry gives the highest level, the title, the cost and the icon. The three share one
    // maximum but have separate costs, and an entry carries no id beyond its place in the list.
    store->_shopItems = {
        {t.store.maxUpgrade, "Hammer Size", t.store.hammerSizeCost, icon.hammerSize},
        {t.store.maxUpgrade, "Hammer Power", t.store.hammerPowerCost, icon.hammerPower},
        {t.store.maxUpgrade, "Capacity", t.store.capacityCost, icon.capacity},
    };
    return store;
}

}  // namespace content
