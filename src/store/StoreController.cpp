/*
 * Keeps the coin balance and sells the upgrades. awake loads the balance, passes on each row's
 * limit, runs the hammer, then builds, prices and locks the rows, each step reading what earlier
 * ones set. A press on a row's button goes to Buy, which spends, records the purchase and then
 * renews price, level and locks. _coin is the balance in memory, and SaveMoney and Spend write it
 * out as they change it. Prices follow from the saved purchase counts and are cached in
 * _currentCost.
 */
#include "store/StoreController.h"

#include <algorithm>

#include "core/GameFlowService.h"
#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "core/ValidatedPrefs.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/HammerController.h"
#include "player/TriggerPlayer.h"
#include "store/CoinMath.h"
#include "store/ItemsValueController.h"
#include "store/ShopItemPlacer.h"

namespace game {
using eng::Prefs;

namespace {
std::string upgradeKey(int slot) {
    return PrefKeys::Composite(PrefKeys::UPGRADE, slot);
}

// Through SaveData when the scene has it (it survives scene loads), else straight to the store.
int savedCoins() {
    SaveData* save = SaveData::Instance.get();
    return save ? save->GetCoin() : Prefs::getInt(PrefKeys::COIN);
}
void saveCoins(int coins) {
    if (SaveData* save = SaveData::Instance.get())
        save->SaveCoin(coins);
    else
        Prefs::setInt(PrefKeys::COIN, coins);
}
}  // namespace

void StoreController::awake() {
    LerpValuee = std::make_unique<game::LerpValue>();
    TriggerPlayer::OnShopAreaTriggered.join(this, "ControlLock", [this] { ControlLock(); });
    if (_count < 0 || _count > kSlots) {
        eng::Log::warn("the store has {} rows set; it sells {} upgrades, so it makes {}", _count, kSlots,
                       std::clamp(_count, 0, kSlots));
        _count = std::clamp(_count, 0, kSlots);
    }
    // CalculateCost and ControlLock index this list by row without checking its size, so it needs
    // its kSlots entries before any row exists.
    if (_currentCost.size() < static_cast<std::size_t>(kSlots)) _currentCost.resize(kSlots, 0);
    // A saved balance below zero (an edited file) counts as none.
    _coin = std::max(savedCoins(), 0);
    showCoinsOnCounter(_coin);
    // Clearing comes before the hammer runs, so whatever joins these channels from then on stays
    // joined.
    for (auto& channel : OnBuyItem)
        channel.clear();
    // The saved counts are read through one validating layer: tell it each row's limit before
    // the hammer reads them.
    for (int i = 0; i < kSlots; ++i)
        ValidatedPrefs::SetMaxUpgrade(i, MaxUpgrade(i));
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* hammer = flow->HammerController.get()) hammer->Run();
    GenerateShopItems();
    // Prices come before locks: ControlLock compares the balance with _currentCost, which
    // CalculateCost fills.
    SetAllCost();
    ControlLock();
}

void StoreController::showCoinsOnCounter(int coins) {
    OnCounterText.raise(coins);
}

int StoreController::MaxUpgrade(int i) const {
    // awake asks for all kSlots limits, even with fewer records set. A slot without a record gets
    // 0 and so counts as being at its limit.
    if (i < 0 || i >= static_cast<int>(_shopItems.size())) return 0;
    return std::max(_shopItems[static_cast<std::size_t>(i)].MaxUpgrade, 0);
}

int StoreController::Purchases(int i) const {
    return validSlot(i) ? ValidatedPrefs::Upgrade(i) : 0;
}

ItemsValueController* StoreController::Row(int i) const {
    // Null stands for a bad index and also for a row whose template had no controller, so callers
    // test the pointer.
    if (i < 0 || i >= Rows()) return nullptr;
    return _ItemsValueController[static_cast<std::size_t>(i)].get();
}

void StoreController::SaveMoney(int Amount) {
    // This only adds, as a negative amount counts as 0; coins are taken through Spend. Counter and
    // locks are not touched here; the locks catch up on the next ControlLock.
    _coin = coin_math::addSaturated(_coin, Amount);
    saveCoins(_coin);
}

int StoreController::CalculateCost(int i) {
    if (!validSlot(i) || i >= static_cast<int>(_shopItems.size())) return 0;
    const int n = Purchases(i);
    // The base price doubles with each purchase: a base of 10 after 3 purchases gives 10 × 2 × 2 ×
    // 2 = 80.
    const int price = coin_math::doubledSaturated(_shopItems[static_cast<std::size_t>(i)].BaseCost, n);
    if (ItemsValueController* row = Row(i)) {
        // A row at its limit gets no count, and a running one is stopped, because its numbers
        // would overwrite the "Max" label.
        if (n < MaxUpgrade(i))
            row->LerpValue(_currentCost[static_cast<std::size_t>(i)], price);
        else
            row->CancelLerp();
    }
    // Replaced only now, since the count above starts from the old price.
    _currentCost[static_cast<std::size_t>(i)] = price;
    return price;
}

// One purchase is one transaction: the balance and the purchase count are written in the same
// call, so the end-of-frame flush saves both or neither.
void StoreController::Buy(int cost, int WhichItem) {
    if (!validSlot(WhichItem) || cost < 0) {
        eng::Log::warn("the store cannot sell slot {} at {} coins", WhichItem, cost);
        return;
    }
    // The coins go first: when they do not suffice, the purchase count is still untouched.
    if (!Spend(cost)) return;
    ValidatedPrefs::Add(upgradeKey(WhichItem), 1, 1);
    eng::Prefs::save();  // a purchase is never lost: on disk at the end of this frame
    // Needs the new purchase count: after a first purchase at 10, the row counts on to 20.
    CalculateCost(WhichItem);
    SetLvlText(WhichItem);
    // Comes after the price and level updates, because it compares the balance with the new price
    // and puts "Max" over both labels of a row at its limit.
    ControlLock();
    if (!OnBuyItem[static_cast<std::size_t>(WhichItem)].empty())
        OnBuyItem[static_cast<std::size_t>(WhichItem)].raise();
    if (ItemsValueController* row = Row(WhichItem))
        if (GameObject* flash = row->ImageAnimator()) flash->setActive(true);
}

bool StoreController::Spend(int cost) {
    // A cost equal to the balance is allowed and leaves 0.
    if (cost < 0 || _coin < cost) return false;
    const int old = _coin;
    _coin = old - cost;
    // The new total goes out at once on this channel, while OnCounterText gets the numbers in
    // between during the 0.2 s count.
    OnCounterCount.raise(_coin);
    saveCoins(_coin);
    // The end callback reads _coin when it runs, so coins added during the count are in the last
    // number shown.
    LerpValuee->SetProperties(
        static_cast<float>(old), static_cast<float>(_coin), 0.2f,
        [](float v) { OnCounterText.raise(coin_math::truncated(v)); }, [this] { showCoinsOnCounter(_coin); });
    return true;
}

void StoreController::SetLvlText(int i) {
    if (ItemsValueController* row = Row(i))
        row->SetText("Lvl " + std::to_string(Purchases(i) + 1), ItemsValueController::kLevel);
}

void StoreController::SetAllCost() {
    for (int i = 0; i < Rows(); ++i) {
        const int price = CalculateCost(i);
        if (ItemsValueController* row = Row(i)) row->SetText(price, ItemsValueController::kPrice);
    }
}

void StoreController::ControlLock() {
    for (int i = 0; i < Rows(); ++i) {
        ItemsValueController* row = Row(i);
        if (!row) continue;
        const int n = Purchases(i);
        const bool atMax = n >= MaxUpgrade(i);
        // Uses the cached price, so CalculateCost must have run since the last purchase. A balance
        // of 40 unlocks a price of 40.
        const bool locked = _coin < _currentCost[static_cast<std::size_t>(i)] || atMax;
        if (eng::Button* button = row->BuyButton()) button->setInteractable(!locked);
        row->SetLockPanel(locked);
        if (atMax) {
            row->SetText("Max", ItemsValueController::kPrice);
            row->SetText("Max", ItemsValueController::kLevel);
        }
    }
}

bool StoreController::rowLinksPresent() {
    // Names just the first missing link. The cast of _count relies on awake having clamped it to 0
    // or more.
    const char* missing = !_shopPf                                               ? "row template"
                          : !_parent                                             ? "row parent"
                          : !_previousPose                                       ? "first-row marker"
                          : _shopItems.size() < static_cast<std::size_t>(_count) ? "upgrade records"
                                                                                 : nullptr;
    if (missing) eng::Log::error("the store has no {}; it keeps the balance but shows no rows", missing);
    return missing == nullptr;
}

void StoreController::GenerateShopItems() {
    if (_activated) return;
    // Set before the links are checked, so a failed attempt is not repeated and later calls add no
    // second set of rows.
    _activated = true;
    if (!rowLinksPresent()) return;
    const Transform& firstPos = _previousPose.get()->transform();
    ShopItemPlacer placer;
    for (int a = 0; a < _count; ++a) {
        GameObject* go = eng::instantiate(*_shopPf, _parent.get());
        placer.SetPosisiton(*go, _distanceBetweenButtons, _rootCanvas.get(), firstPos, _first);
        auto* row = go->getComponent<ItemsValueController>();
        // Added even when null, so that a row's index stays equal to its slot number.
        _ItemsValueController.emplace_back(row);
        if (!row) {
            eng::Log::error("the store's row template has no ItemsValueController");
            continue;
        }
        const ShopItems& item = _shopItems[static_cast<std::size_t>(a)];
        row->SetText(item.TitleText, ItemsValueController::kTitle);
        row->SetText("Lvl " + std::to_string(Purchases(a) + 1), ItemsValueController::kLevel);
        row->InitializeLerp();
        row->SetSprite(item.Sprite, 0);
        if (a == 1)
            if (eng::Image* icon = row->Icn())
                icon->transform().setPosition(icon->transform().position() + Vec3(0, 1, 0));
        if (eng::Button* button = row->BuyButton())
            button->onClick().join(this, "Buy", [this, a] { Buy(CalculateCost(a), a); });
    }
}

}  // namespace game
