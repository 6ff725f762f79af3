#pragma once
// The skins page of the store: looks for the player and the hammer, bought once each with the
// store's coins and then worn at will. Skin 0 is owned from the start. Owned skins are saved as
// "Skin"+i = 1 and the one worn as "ChossedSkin" (both read through ValidatedPrefs). A purchase
// is one transaction, like an upgrade's: the balance and the flag are written in the same call
// and saved at the end of its frame.
//
// The page sits beside the upgrade rows on the store panel, behind two tabs; entering the shop
// area shows the upgrades, or the skins once every upgrade is at its limit.
#include <functional>
#include <string>
#include <vector>

#include "core/GameObjects.h"
#include "platform/ui/Sprite.h"

namespace eng {
class Button;
}

namespace game {

class SkinCard;
class StoreController;

class SkinShop : public Component {
public:
    // A skin was bought (its index); the look to wear changed (its index).
    static inline Channel<int> OnBuySkin;
    static inline Channel<int> OnSkinEquipped;

    // One skin as the scene sets it.
    struct Skin {
        std::string TitleText;
        int Price = 0;          // skin 0's is not used: it is owned from the start
        eng::SpritePtr Sprite;  // the card's picture
    };

    std::vector<Skin> _skins;  // scene-set, skin 0 first
    // Paints the pictures the skins have not got, in order; called the first time the page shows
    // (painting takes a moment, which the start of the game is spared).
    std::function<std::vector<eng::SpritePtr>()> _paintPictures;
    Ref<game::StoreController> _store;
    std::vector<Ref<game::SkinCard>> _cards;  // one per skin, by index
    Ref<eng::Button> _upgradesTab;
    Ref<eng::Button> _skinsTab;
    Ref<GameObject> _upgradesPage;
    Ref<GameObject> _skinsPage;
    Vec4 _tabOn{1.0f};
    Vec4 _tabOff{0.6f, 0.6f, 0.6f, 1.0f};

    void awake() override;
    void start() override;

    int Count() const { return static_cast<int>(_skins.size()); }
    int Price(int i) const;
    bool Owned(int i) const;
    int Equipped() const;
    // Buys skin i when the coins pay for it and it is not owned yet; whether it did.
    bool Buy(int i);
    // Wears skin i when it is owned; whether it did.
    bool Equip(int i);
    // A card's button: buys the skin, or wears it once it is owned.
    void Press(int i);

    void ShowSkins(bool skins);
    bool SkinsShown() const;
    // Every upgrade row of the store is at its limit.
    bool UpgradesDone() const;
    // The cards say what is owned, worn and affordable.
    void Refresh();
    game::SkinCard* Card(int i) const;

private:
    bool valid(int i) const { return i >= 0 && i < Count(); }
    void wireCards();
    void paintPictures();
    void paintTab(eng::Button* tab, bool on);

    bool _ready = false;
};

}  // namespace game
