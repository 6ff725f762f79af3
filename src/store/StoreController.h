#pragma once
// The upgrade store: keeps the coin balance and sells three upgrades at doubling prices, one
// row per upgrade side by side. Buying spends the coins, counts the purchase in the saved
// values ("Upgrade" + slot), and raises the slot's channel, through which the hammer applies
// the upgrade.
#include <array>
#include <memory>
#include <vector>

#include "core/GameChannels.h"
#include "core/GameObjects.h"
#include "core/LerpValue.h"
#include "store/ShopItems.h"

namespace eng {
class Canvas;
class RectTransform;
}  // namespace eng

namespace game {

class ItemsValueController;

class StoreController : public Component {
public:
    static constexpr int kSlots = 3;
    // One channel per upgrade slot: 0 hammer size, 1 hammer damage, 2 carrying capacity.
    // Emptied when a store is created and by the restart.
    static inline std::array<Channel<>, kSlots>& OnBuyItem = channels::OnBuyItem;
    static_assert(kSlots == channels::kUpgradeRows);
    // What the coin counter on the screen shows, and the total it counts from (the scene hands
    // both to the UI manager).
    static inline Channel<int> OnCounterText;
    static inline Channel<int> OnCounterCount;

    std::vector<int> _currentCost = std::vector<int>(kSlots, 0);
    bool _activated = false;
    bool _first = false;
    int _count = kSlots;
    const eng::Prefab* _shopPf = nullptr;
    Ref<eng::RectTransform> _previousPose;
    std::vector<ShopItems> _shopItems;
    Ref<Transform> _parent;
    float _distanceBetweenButtons = 330.0f;
    std::vector<Ref<game::ItemsValueController>> _ItemsValueController;
    Ref<eng::Canvas> _rootCanvas;
    std::unique_ptr<game::LerpValue> LerpValuee;

    int Coin() const { return _coin; }
    const std::vector<int>& CurrentCost() const { return _currentCost; }

    void awake() override;

    // A bottle was sold: the balance grows by Amount (saturating) and is saved.
    void SaveMoney(int Amount);
    void Buy(int cost, int WhichItem);
    // Takes `cost` coins for a purchase: the balance is saved and the coin counter counts down
    // to it. False, and nothing changes, when the balance is short (or the cost below 0). The
    // caller saves what it sold in the same call and asks for the save (eng::Prefs::save()).
    bool Spend(int cost);
    int CalculateCost(int i);
    void SetLvlText(int i);
    void SetAllCost();
    void ControlLock();
    void GenerateShopItems();

    // Purchases of slot i as the store counts them: the saved count kept within 0..MaxUpgrade,
    // so a damaged or edited value can neither overflow a price nor unlock a row.
    int Purchases(int i) const;
    int MaxUpgrade(int i) const;
    int Rows() const { return static_cast<int>(_ItemsValueController.size()); }
    game::ItemsValueController* Row(int i) const;

private:
    bool validSlot(int i) const { return i >= 0 && i < _count; }
    bool rowLinksPresent();
    void showCoinsOnCounter(int coins);

    int _coin = 0;
};

}  // namespace game
