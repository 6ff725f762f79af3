/*
 * Sells, equips and displays skins. A card's button goes to Press, which picks Buy or Equip, and a
 * successful one ends in Refresh, which redraws the cards from the saved ownership and the store's
 * balance. awake joins the shop-area event before start has checked the links, so _ready keeps
 * ShowSkins and Refresh idle until that check has passed. The coins stay with the StoreController,
 * which is asked to spend them.
 */
#include "store/SkinShop.h"

#include "analytics/GADataEventManager.h"
#include "core/Links.h"
#include "core/PrefKeys.h"
#include "core/ValidatedPrefs.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/TriggerPlayer.h"
#include "store/SkinCard.h"
#include "store/StoreController.h"

namespace game {
using eng::Prefs;

void SkinShop::awake() {
    // The saved skin keys are checked against the skins there are from now on.
    ValidatedPrefs::SetSkinCount(Count());
    const std::string first = PrefKeys::Composite(PrefKeys::SKIN, 0);
    // The flag is written only when it does not already read 1, so later starts cause no write.
    if (Count() > 0 && Prefs::getInt(first) != 1) Prefs::setInt(first, 1);
    TriggerPlayer::OnShopAreaTriggered.join(this, "ShowPage", [this] {
        ShowSkins(UpgradesDone());
        Refresh();
    });
}

void SkinShop::start() {
    // Past this check the store, tabs and pages are used without null tests. If it fails, _ready
    // stays false and the page does not react to the shop area.
    if (!Links::check(*this, {{"store", bool(_store)},
                              {"skins", !_skins.empty()},
                              {"card for every skin", _cards.size() == _skins.size()},
                              {"tabs", _upgradesTab && _skinsTab},
                              {"pages", _upgradesPage && _skinsPage}}))
        return;
    // Must be set before the ShowSkins and Refresh calls below, which return at once while it is
    // false.
    _ready = true;
    wireCards();
    _upgradesTab->onClick().join(this, "ShowUpgrades", [this] { ShowSkins(false); });
    _skinsTab->onClick().join(this, "ShowSkins", [this] { ShowSkins(true); });
    ShowSkins(false);
    Refresh();
}

void SkinShop::paintPictures() {
    if (!_paintPictures) return;
    const std::vector<eng::SpritePtr> pictures = _paintPictures();
    // Emptied so that the painter runs once, however often the page is shown.
    _paintPictures = nullptr;
    // Stops at the shorter list: with 6 skins and 4 pictures, skins 4 and 5 keep what they had.
    for (int i = 0; i < Count() && i < static_cast<int>(pictures.size()); ++i) {
        _skins[static_cast<std::size_t>(i)].Sprite = pictures[static_cast<std::size_t>(i)];
        if (SkinCard* card = Card(i))
            if (eng::Image* picture = card->_picture.get())
                picture->setSprite(pictures[static_cast<std::size_t>(i)]);
    }
}

void SkinShop::wireCards() {
    for (int i = 0; i < Count(); ++i) {
        SkinCard* card = Card(i);
        if (!card) continue;
        const Skin& skin = _skins[static_cast<std::size_t>(i)];
        if (eng::Text* title = card->_name.get()) title->setText(skin.TitleText);
        if (eng::Image* picture = card->_picture.get())
            if (skin.Sprite) picture->setSprite(skin.Sprite);
        // The handler captures the index by value, because the loop variable is gone when the
        // press comes.
        if (eng::Button* button = card->Button())
            button->onClick().join(this, "Press", [this, i] { Press(i); });
    }
}

int SkinShop::Price(int i) const {
    // 0 is also the answer for an index outside the list, so a price of 0 does not prove that the
    // skin exists.
    if (!valid(i) || i == 0) return 0;
    return std::max(_skins[static_cast<std::size_t>(i)].Price, 0);
}

bool SkinShop::Owned(int i) const {
    return valid(i) && ValidatedPrefs::SkinOwned(i);
}

int SkinShop::Equipped() const {
    return ValidatedPrefs::ChosenSkin();
}

bool SkinShop::Buy(int i) {
    if (!valid(i)) {
        eng::Log::warn("the skins page has no skin {}", i);
        return false;
    }
    StoreController* store = _store.get();
    if (Owned(i) || !store) return false;  // never a second charge
    const int price = Price(i);
    // Spend either takes the whole price or changes nothing, so a refusal leaves nothing to undo.
    // The owned flag is written only after it succeeds.
    if (!store->Spend(price)) return false;
    Prefs::setInt(PrefKeys::Composite(PrefKeys::SKIN, i), 1);
    Prefs::save();  // a purchase is never lost: on disk at the end of this frame, with the balance
    if (GADataEventManager* analytics = GADataEventManager::instance.get()) analytics->NewSkin(i, price);
    store->ControlLock();  // the upgrade rows' locks follow the balance
    // Raised after the flag is written, so that listeners find the skin already owned.
    OnBuySkin.raise(i);
    if (SkinCard* card = Card(i))
        if (GameObject* flash = card->_flash.get()) flash->setActive(true);
    // The other cards change too: with 100 coins and two skins at 80, buying one leaves 20 and
    // locks the other. Buying does not equip; the bought card now offers that.
    Refresh();
    return true;
}

bool SkinShop::Equip(int i) {
    if (!Owned(i)) return false;
    // Choosing the worn skin again writes and raises nothing, yet still returns true.
    if (Equipped() != i) {
        Prefs::setInt(PrefKeys::CHOSSEDSKIN, i);
        Prefs::save();
        OnSkinEquipped.raise(i);
    }
    Refresh();
    return true;
}

void SkinShop::Press(int i) {
    if (Owned(i))
        Equip(i);
    else
        Buy(i);
}

bool SkinShop::UpgradesDone() const {
    const StoreController* store = _store.get();
    // Without this test a store with no rows would skip the loop and count as finished.
    if (!store || store->Rows() == 0) return false;
    for (int i = 0; i < store->Rows(); ++i)
        if (store->Purchases(i) < store->MaxUpgrade(i)) return false;
    return true;
}

void SkinShop::paintTab(eng::Button* tab, bool on) {
    if (!tab) return;
    if (eng::Graphic* g = tab->targetGraphic()) g->setColor(on ? _tabOn : _tabOff);
}

void SkinShop::ShowSkins(bool skins) {
    if (!_ready) return;
    _skinsPage->setActive(skins);
    _upgradesPage->setActive(!skins);
    paintTab(_upgradesTab.get(), !skins);
    paintTab(_skinsTab.get(), skins);
    if (!skins) return;
    paintPictures();
    Refresh();
}

bool SkinShop::SkinsShown() const {
    const GameObject* page = _skinsPage.get();
    return page && page->activeInHierarchy();
}

SkinCard* SkinShop::Card(int i) const {
    if (i < 0 || i >= static_cast<int>(_cards.size())) return nullptr;
    return _cards[static_cast<std::size_t>(i)].get();
}

void SkinShop::Refresh() {
    if (!_ready) return;
    const int coins = _store->Coin();
    const int worn = Equipped();
    for (int i = 0; i < Count(); ++i) {
        SkinCard* card = Card(i);
        if (!card) continue;
        const bool owned = Owned(i), equipped = worn == i;
        // An owned skin is not locked, whatever the balance. With 50 coins a price of 50 can be
        // paid and 51 cannot.
        const bool cannotPay = !owned && coins < Price(i);
        if (eng::Text* state = card->_state.get())
            state->setText(equipped ? "Equipped" : owned ? "Owned" : "");
        if (eng::Text* price = card->_price.get()) price->setText(std::to_string(Price(i)));
        if (GameObject* tag = card->_priceTag.get()) tag->setActive(!owned);
        if (eng::Text* action = card->_action.get()) {
            action->setText(equipped ? "Equipped" : "Equip");
            action->gameObject().setActive(owned);
        }
        if (GameObject* lock = card->_lockPanel.get()) lock->setActive(cannotPay);
        // The worn skin's button is off as well, since pressing it would change nothing.
        if (eng::Button* button = card->Button()) button->setInteractable(!equipped && !cannotPay);
    }
}

}  // namespace game
