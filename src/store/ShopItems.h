#pragma once
// One upgrade of the store, as the scene sets it: how often it can be bought, its row title,
// the price of the first purchase and its icon.
#include <string>

#include "platform/ui/Sprite.h"

namespace game {

class ShopItems {
public:
    int MaxUpgrade = 5;
    std::string TitleText;
    int BaseCost = 10;
    eng::SpritePtr Sprite;
};

}  // namespace game
