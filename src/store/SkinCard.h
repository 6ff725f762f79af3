#pragma once
// One card of the skins page, as the scene builds it: the skin's name, picture and state
// ("Owned", "Equipped"), and its button, which shows the price with a coin until the skin is
// bought and "Equip" or "Equipped" after; a lock panel while the coins do not reach the price,
// and a flash after a purchase.
#include "core/GameObjects.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class SkinCard : public Component {
public:
    Ref<eng::Text> _name;
    Ref<eng::Text> _state;
    Ref<eng::Text> _price;      // in the price tag, beside its coin
    Ref<GameObject> _priceTag;  // shown until the skin is owned
    Ref<eng::Text> _action;     // "Equip" or "Equipped", once the skin is owned
    Ref<eng::Image> _picture;
    Ref<eng::Button> _button;
    Ref<GameObject> _lockPanel;
    Ref<GameObject> _flash;  // plays once after a purchase

    eng::Button* Button() const { return _button.get(); }
};

}  // namespace game
