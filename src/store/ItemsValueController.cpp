/*
 * Writes a store row's labels, icon and lock panel, testing each link before use. The price count
 * runs through the same text setter as direct writes, so a count still running replaces a price
 * text written meanwhile.
 */
#include "store/ItemsValueController.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/CoinMath.h"

namespace game {

// Null for an index outside the labels as well as for an empty link, so callers need one test.
eng::Text* ItemsValueController::label(int i) const {
    if (i < 0 || i >= static_cast<int>(_text.size())) return nullptr;
    return _text[static_cast<std::size_t>(i)].get();
}

void ItemsValueController::SetText(int value, int i) {
    SetText(std::to_string(value), i);
}

void ItemsValueController::SetText(const std::string& value, int i) {
    if (eng::Text* t = label(i)) t->setText(value);
}

void ItemsValueController::InitializeLerp() {
    if (!LerpValueee) LerpValueee = std::make_unique<game::LerpValue>();
}

void ItemsValueController::LerpValue(int oldValue, int NewValue) {
    InitializeLerp();
    // Floats only carry the animation: 16777217 becomes 16777216 as a float, so the end callback
    // keeps the int itself.
    LerpValueee->SetProperties(
        static_cast<float>(oldValue), static_cast<float>(NewValue), 0.2f,
        [this](float v) { SetText(coin_math::truncated(v), kPrice); },
        // A float cannot hold every large price: the label ends on the exact one.
        [this, NewValue] { SetText(NewValue, kPrice); });
}

void ItemsValueController::CancelLerp() {
    if (LerpValueee) LerpValueee->CancelLerp();
}

void ItemsValueController::SetSprite(const eng::SpritePtr& _sprite, int /*i*/) {
    if (eng::Image* icon = _icn.get()) icon->setSprite(_sprite);
}

void ItemsValueController::SetLockPanel(bool value) {
    if (GameObject* panel = _lockPanel.get()) panel->setActive(value);
}

bool ItemsValueController::LockPanelShown() const {
    GameObject* panel = _lockPanel.get();
    return panel && panel->activeSelf();
}

}  // namespace game
