#include "player/Booster.h"

#include "core/Links.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "player/TriggerHammer.h"

namespace game {

float Booster::FillAmount() const {
    return _barImage ? _barImage->fillAmount() : 0.0f;
}
void Booster::setFill(float v) {
    if (_barImage) _barImage->setFillAmount(v);
}

// Joined once and kept while disabled (a hit still fills the bar then); enabling again must not
// add a second subscription. A level restart that empties the channel gets one back on the next
// enable.
void Booster::onEnable() {
    if (!TriggerHammer::OnEnemytriggered.contains(this, "IncreaseBar"))
        TriggerHammer::OnEnemytriggered.join(this, "IncreaseBar", [this] { IncreaseBar(); });
}

void Booster::IncreaseBar() {
    if (_isItSuccesfulHit || _rageMode) return;
    eng::Tweens::value(x, x + AmountToIncrease, 0.1f, [this](float v) { setFill(v); })
        .setOwner(*this)
        .onComplete([this] { _isIncreasing = false; });
    _isItSuccesfulHit = true;
    _isIncreasing = true;
    x += 2.0f * AmountToIncrease;
    setFill(x);
    if (x >= 1.0f) {
        x = 1.0f;
        _rageMode = true;
        OnRageMode.raise(true);
    }
}

void Booster::start() {
    Links::check(*this, {{"_barImage", bool(_barImage)}});
}

void Booster::update() {
    _multiplier = _rageMode ? _rageModeDecreaseingSpeed : _normalModeDecreaseingSpeed;
    if (FillAmount() <= 0.0f) {
        _rageMode = false;
        OnRageMode.raise(false);
    } else if (!_isIncreasing) {
        x -= eng::Time::deltaTime() * _multiplier;
        setFill(x);
    }
}

void Booster::CheckRageBar() {
    if (FillAmount() <= 0.0f) {
        _rageMode = false;
        OnRageMode.raise(false);
        setEnabled(true);
    }
}

}  // namespace game
