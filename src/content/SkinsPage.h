#pragma once
// The store panel's skins page: two tabs in place of the heading ("Upgrades", "Skins") and a
// card per skin where the upgrade rows stand, with the SkinShop that sells and equips them.
#include "content/StorePanel.h"

namespace game {
class SkinShop;
class StoreController;
}  // namespace game

namespace content {

// After the store, whose coins it spends; the skins, their prices and looks come from the tuning.
game::SkinShop* buildSkinsPage(const StorePanelParts& panel, game::StoreController* store);

}  // namespace content
