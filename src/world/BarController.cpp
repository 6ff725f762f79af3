#include "world/BarController.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace game {

BarController::BarController(eng::Image* bar, float health, Component* owner)
    : _health(health), _uiHelath(health), _bar(bar), owner_(owner) {
    if (eng::Image* image = _bar.get()) image->setFillAmount(health);
}

BarController::~BarController() {
    for (auto& t : tweens_)
        t.cancel();
}

void BarController::Lerp(float damage, std::function<void(float)> call) {
    Call = std::move(call);
    const float from = _uiHelath;
    _health += damage;
    // A later tween does not stop an earlier one: both write until they end, the later last.
    std::erase_if(tweens_, [](const eng::Tween& t) { return !t.isActive(); });
    eng::Tween t = eng::Tweens::value(from, _health, 1.0f, [this](float v) { SetBar(v); });
    if (Component* owner = owner_.get()) t.setOwner(*owner);
    tweens_.push_back(t);
}

void BarController::SetBar(float value) {
    if (Call) Call(value);
    _uiHelath = value;
    if (eng::Image* image = _bar.get()) image->setFillAmount(value);
}

void BarController::ResetPrpperties(float value) {
    // A fill still on its way belongs to the old level: it must not write over the reset bar.
    for (auto& t : tweens_)
        t.cancel();
    tweens_.clear();
    _health = 0.0f;
    _uiHelath = value;
    if (eng::Image* image = _bar.get()) image->setFillAmount(value);
}

}  // namespace game
