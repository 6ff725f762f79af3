#pragma once
// One row of the store: its price, level and title labels, icon, buy button, lock panel and the
// purchase flash. The store writes it; the row only shows what it is told.
#include <array>
#include <memory>
#include <string>

#include "core/GameObjects.h"
#include "core/LerpValue.h"
#include "platform/ui/Sprite.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

namespace game {

class ItemsValueController : public Component {
public:
    static constexpr int kPrice = 0, kLevel = 1, kTitle = 2;

    Ref<GameObject> _imageAnimator;
    std::array<Ref<eng::Text>, 3> _text;  // [0] price, [1] level, [2] title
    Ref<eng::Button> _buyBtn;
    Ref<eng::Image> _icn;
    Ref<GameObject> _lockPanel;
    std::unique_ptr<game::LerpValue> LerpValueee;

    GameObject* ImageAnimator() const { return _imageAnimator.get(); }
    eng::Button* BuyButton() const { return _buyBtn.get(); }
    eng::Image* Icn() const { return _icn.get(); }

    void SetText(int value, int i);
    void SetText(const std::string& value, int i);
    void InitializeLerp();
    // Counts the price label from oldValue to NewValue in 0.2 s (whole numbers shown).
    void LerpValue(int oldValue, int NewValue);
    void CancelLerp();
    void SetSprite(const eng::SpritePtr& _sprite, int i);
    void SetLockPanel(bool value);
    bool LockPanelShown() const;

private:
    eng::Text* label(int i) const;
};

}  // namespace game
