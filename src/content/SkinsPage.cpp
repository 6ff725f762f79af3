/*
 * Adds a page of skin cards to the store panel beside the upgrade rows, with a tab for each.
 * buildSkinsPage creates the SkinShop, gives it the skins' names and prices, the tab colours and a
 * function that paints the pictures, then sets its pointers to tabs, pages and cards. Skins and
 * cards are added in tuning order, so one index fits both. A panel without backdrop or rows yields
 * a shop with its data but no tabs or cards.
 */
#include "content/SkinsPage.h"

#include <string>

#include "content/Icons.h"
#include "content/SkinPictures.h"
#include "content/Tuning.h"
#include "content/UiKit.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProceduralSprites.h"
#include "platform/ui/Text.h"
#include "store/SkinCard.h"
#include "store/SkinShop.h"
#include "store/StoreController.h"

namespace content {
using eng::GameObject;
using eng::Vec2;
using eng::Vec4;
using ui::rgba;

namespace {
// Anchored at centres, as everything on the store panel is.
const Vec2 kCentre(0.5f);
const Vec2 kPage(1020.0f, 640.0f);  // where the upgrade rows stand
constexpr float kGap = 20.0f;
const Vec4 kInk = rgba(70, 42, 24);
const Vec4 kTabOn = rgba(255, 196, 64), kTabOff = rgba(120, 100, 130);

// x is the tab's centre: at -230 and 230 with a width of 440, the two tabs leave 20 between them.
// Both start in the off colour.
eng::Button* tab(eng::Transform& backdrop, const char* name, float x, const char* text) {
    auto* img =
        ui::image(backdrop, name, kCentre, Vec2(x, 335), Vec2(440, 104), "roundedRect", kTabOff, true);
    ui::label(img->transform(), "Text", kCentre, Vec2(0), Vec2(420, 96), text, 62, kInk,
              eng::TextAlignment::MiddleCenter, false);
    return img->gameObject().addComponent<eng::Button>();
}

// The card's button: the price with a coin until the skin is owned, then "Equip"/"Equipped".
void cardButton(eng::Transform& card, float width, game::SkinCard& c) {
    auto* img = ui::image(card, "Button", kCentre, Vec2(0, -106), Vec2(width - 40, 80), "roundedRect",
                          rgba(120, 200, 80), true);
    c._button = img->gameObject().addComponent<eng::Button>();
    eng::Transform& b = img->transform();
    c._lockPanel = lockPanel(b);
    // Coin and price share one parent, so they can be hidden together when the "Action" label
    // takes the same place.
    GameObject* tag = ui::fill(b, "PriceTag");
    ui::image(tag->transform(), "Coin", kCentre, Vec2(-62, 0), Vec2(54, 54), "coin", Vec4(1));
    c._price = ui::label(tag->transform(), "Price", kCentre, Vec2(26, 0), Vec2(130, 76), "0", 48, Vec4(1),
                         eng::TextAlignment::MiddleCenter, true);
    c._priceTag = tag;
    c._action = ui::label(b, "Action", kCentre, Vec2(0), Vec2(width - 50, 76), "Equip", 46, Vec4(1),
                          eng::TextAlignment::MiddleCenter, true);
}

game::SkinCard* card(eng::Transform& page, int i, int columns, Vec2 size) {
    const int column = i % columns, row = i / columns;
    // Centres the columns on x 0: three cards 326.67 wide stand at about -346.67, 0 and 346.67.
    // Every row after the first gets the lower position, so the grid holds two rows.
    const Vec2 at((static_cast<float>(column) - 0.5f * static_cast<float>(columns - 1)) * (size.x + kGap),
                  row == 0 ? 0.5f * (size.y + kGap) : -0.5f * (size.y + kGap));
    const std::string name = "Card" + std::to_string(i);
    auto* back = ui::image(page, name.c_str(), kCentre, at, size, "roundedRect", rgba(255, 244, 222));
    auto* c = back->gameObject().addComponent<game::SkinCard>();
    eng::Transform& t = back->transform();
    c->_name = ui::label(t, "Name", kCentre, Vec2(0, 118), Vec2(size.x - 16, 54), "", 42, kInk,
                         eng::TextAlignment::MiddleCenter, false);
    ui::image(t, "PictureBack", kCentre, Vec2(0, 36), Vec2(150, 150), "circle", rgba(250, 226, 180));
    // Created without a sprite, because no picture has been painted at this point.
    c->_picture = ui::image(t, "Picture", kCentre, Vec2(0, 36), Vec2(150, 150), nullptr, Vec4(1));
    c->_flash = purchaseFlash(t, Vec2(0, 36), Vec2(230, 230));
    c->_state = ui::label(t, "State", kCentre, Vec2(0, -52), Vec2(size.x - 16, 36), "", 32, rgba(40, 130, 60),
                          eng::TextAlignment::MiddleCenter, false);
    cardButton(t, size.x, *c);
    return c;
}
}  // namespace

game::SkinShop* buildSkinsPage(const StorePanelParts& panel, game::StoreController* store) {
    const auto& looks = Tuning::get().skins;
    auto* shop = GameObject::create("Skins")->addComponent<game::SkinShop>();
    shop->_store = store;
    shop->_tabOn = kTabOn;
    shop->_tabOff = kTabOff;
    for (const SkinLook& look : looks)
        shop->_skins.push_back({look.name, look.price, nullptr});
    // The looks are captured by value, so the function can run after this one has returned and
    // still paint the skins listed above. Building the page paints nothing.
    shop->_paintPictures = [looks] { return skinPictures(looks); };
    if (!panel.backdrop || !panel.rows) return shop;  // the shop says what it misses when it starts

    if (panel.heading) panel.heading->setActive(false);  // the tabs say which page shows
    shop->_upgradesTab = tab(*panel.backdrop, "UpgradesTab", -230, "Upgrades");
    shop->_skinsTab = tab(*panel.backdrop, "SkinsTab", 230, "Skins");
    // The upgrades page is the panel's existing rows object, so the shop can show and hide it as a
    // whole.
    shop->_upgradesPage = &panel.rows->gameObject();
    GameObject* page = ui::node(*panel.backdrop, "SkinsPage", kCentre, Vec2(0, -40), kPage);
    shop->_skinsPage = page;
    const int count = static_cast<int>(looks.size());
    // Two rows of three hold 6 skins; above that, four columns hold up to 8.
    const int columns = count <= 6 ? 3 : 4;
    // The gaps come off before the page is shared out: (1020 - 40) / 3 is about 326.67 wide for
    // three columns, and (640 - 20) / 2 = 310 high for two rows.
    const Vec2 size((kPage.x - kGap * static_cast<float>(columns - 1)) / static_cast<float>(columns),
                    0.5f * (kPage.y - kGap));
    for (int i = 0; i < count; ++i)
        shop->_cards.emplace_back(card(page->transform(), i, columns, size));
    // The page starts hidden, since it stands in the same place as the upgrade rows.
    page->setActive(false);
    return shop;
}

}  // namespace content
