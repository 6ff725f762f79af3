/*
 * Works out the hammer's size, damage and capacity from purchase counts. Run records the unscaled
 * start values, joins the purchase channels and applies the saved upgrades; afterwards a purchase
 * reruns just its own calculation. Each one starts again from the start value, so repeating it
 * does not add up.
 */
#include "player/HammerController.h"

#include <algorithm>
#include <climits>

#include "core/GameChannels.h"
#include "core/GameFlowService.h"
#include "core/ValidatedPrefs.h"
#include "platform/render/MeshRenderer.h"

namespace game {
namespace {
// Purchases of a slot, 0 .. its MaxUpgrade whatever the prefs file says.
int upgrades(int slot) {
    return ValidatedPrefs::Upgrade(slot);
}
}  // namespace

// The start scales must be read before the upgrade calls below change them. A second Run would
// take the upgraded scales as the start and grow from there.
void HammerController::Run() {
    if (_pivotPoint) _startScaleOfPivot = _pivotPoint->localScale();
    if (_hamemrScale) {
        _startY = _hamemrScale->localPosition().y;
        _startScaleHammer = _hamemrScale->localScale();
    }
    if (_damageAreaScale) _startScaleDamageArea = _damageAreaScale->localScale();
    channels::OnBuyItem[0].join(this, "UpgradeHamerScale", [this] { UpgradeHamerScale(); });
    channels::OnBuyItem[1].join(this, "UpgradeDamageHammer", [this] { UpgradeDamageHammer(); });
    channels::OnBuyItem[2].join(this, "UpgradeCapacity", [this] { UpgradeCapacity(); });
    UpgradeCapacity();
    UpgradeHamerScale();
    UpgradeDamageHammer();
}

void HammerController::UpgradeCapacity() {
    // With the default numbers and three purchases: 4 + 3 * 2 = 10. Worked out in long long so
    // that large settings cannot overflow int before the clamp.
    const long long capacity =
        static_cast<long long>(_startCapacity) + static_cast<long long>(upgrades(2)) * _multiplierCapacity;
    _maxCapacity = static_cast<int>(std::clamp<long long>(capacity, 0, INT_MAX));
    OnCapacityChanged.raise(_maxCapacity);
}

void HammerController::UpgradeDamageHammer() {
    _damageAmount = _startDamage + _multiplierDamage * upgrades(1);
}

void HammerController::UpgradeHamerScale() {
    const int ks = upgrades(0);
    const float w = _goblin ? _goblin->worldBounds().size().x : 0.0f;
    if (_hamemrScale)
        _hamemrScale->setLocalScale(_startScaleHammer + Vec3(_multiplierScaleOfHeadHammer * ks));
    if (_pivotPoint) {
        // Only x widens, by an amount that depends on the goblin's width. With two purchases,
        // width 1 and the defaults: 1 + 2 * 1.1 * 1.5 = 4.3. Without a goblin the width counts as
        // 0.
        _pivotPoint->setLocalScale(Vec3(_startScaleOfPivot.x + ks * _multiplierScale * (w + 0.5f),
                                        _startScaleOfPivot.y, _startScaleOfPivot.z));
        // BigerScaleOfCone::ResetScale returns the pivot to this value.
        _currentPivotScale = _pivotPoint->localScale();
    }
}

}  // namespace game
