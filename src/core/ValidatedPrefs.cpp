/*
 * Reads and changes saved integers through a range chosen by key. Get finds the range with
 * RangeOf, passes the stored value through corrected and writes a changed value back, so the next
 * read finds it in range. Add, Upgrade, SkinOwned and ChosenSkin all read through Get. The upgrade
 * limits and the skin count are static state, so the same stored value can be judged differently
 * after SetMaxUpgrade or SetSkinCount.
 */
#include "core/ValidatedPrefs.h"

#include <algorithm>

#include "core/PrefKeys.h"
#include "platform/base/Log.h"
#include "platform/storage/Prefs.h"

namespace game {
using eng::Prefs;

namespace {
int corrected(int v, const ValidatedPrefs::Range& r) {
    if (v >= r.lo && v <= r.hi) return v;
    // With levels 1..10 and a fallback of 1, a stored 25 becomes 1, not 10. A coin count of -5 has
    // no fallback and is clamped to 0.
    return r.outside ? *r.outside : std::clamp(v, r.lo, r.hi);
}
}  // namespace

std::optional<ValidatedPrefs::Range> ValidatedPrefs::RangeOf(const std::string& key, int levelsCount) {
    // A level count of 0 or less still gives 1..1, because std::clamp needs lo <= hi.
    if (key == PrefKeys::LEVEL) return Range{1, std::max(1, levelsCount), 1};
    if (key == PrefKeys::COIN || key == PrefKeys::COLLECTEDCOIN) return Range{0, kMaxCoins, std::nullopt};
    if (key == PrefKeys::COLLECTEDGOBLIN || key == PrefKeys::COLLECTEDJUICE ||
        key == PrefKeys::GENERATEDJUICE)
        return Range{0, kMaxCarried, std::nullopt};
    for (int slot = 0; slot < kUpgradeSlots; ++slot)
        if (key == PrefKeys::Composite(PrefKeys::UPGRADE, slot))
            return Range{0, MaxUpgrade(slot), std::nullopt};
    if (skinCount_ > 0) {
        if (key == PrefKeys::CHOSSEDSKIN) return Range{0, skinCount_ - 1, 0};
        if (key.starts_with(PrefKeys::SKIN))
            for (int i = 0; i < skinCount_; ++i)
                if (key == PrefKeys::Composite(PrefKeys::SKIN, i)) return Range{0, 1, 0};
    }
    return std::nullopt;
}

int ValidatedPrefs::Get(const std::string& key, int levelsCount, int missingValue) {
    // An absent key returns missingValue as it is: not checked against the range and not written.
    if (!Prefs::hasKey(key)) return missingValue;
    const int stored = Prefs::getInt(key);
    auto range = RangeOf(key, levelsCount);
    if (!range) return stored;
    const int v = corrected(stored, *range);
    if (v != stored) {
        eng::Log::warn("saved value \"{}\" = {} is outside {}..{}; using {}", key, stored, range->lo,
                       range->hi, v);
        Prefs::setInt(key, v);
    }
    return v;
}

void ValidatedPrefs::Add(const std::string& key, int delta, int levelsCount) {
    auto range = RangeOf(key, levelsCount).value_or(Range{});
    // Saturating comes before the clamp: INT_MAX coins plus 1 stays INT_MAX, while a sum wrapped
    // to a negative number would be clamped to 0.
    const int sum = SaturatingAdd(Get(key, levelsCount), delta);
    Prefs::setInt(key, std::clamp(sum, range.lo, range.hi));
}

int ValidatedPrefs::Upgrade(int slot) {
    if (slot < 0 || slot >= kUpgradeSlots) return 0;
    // The level count bounds only the "Level" key, so the 1 passed here has no effect.
    return Get(PrefKeys::Composite(PrefKeys::UPGRADE, slot), 1);
}

int ValidatedPrefs::MaxUpgrade(int slot) {
    return slot >= 0 && slot < kUpgradeSlots ? maxUpgrade_[static_cast<std::size_t>(slot)] : 0;
}

void ValidatedPrefs::SetMaxUpgrade(int slot, int maxUpgrade) {
    if (slot < 0 || slot >= kUpgradeSlots) return;
    if (maxUpgrade < 0) {
        eng::Log::warn("upgrade {} has MaxUpgrade {}; using 0", slot, maxUpgrade);
        // A negative limit would put the range's hi below its lo.
        maxUpgrade = 0;
    }
    maxUpgrade_[static_cast<std::size_t>(slot)] = maxUpgrade;
}

void ValidatedPrefs::SetSkinCount(int count) {
    skinCount_ = std::max(count, 0);
}

bool ValidatedPrefs::SkinOwned(int i) {
    if (i == 0) return true;
    if (i < 0 || (skinCount_ > 0 && i >= skinCount_)) return false;
    return Get(PrefKeys::Composite(PrefKeys::SKIN, i), 1) == 1;
}

int ValidatedPrefs::ChosenSkin() {
    const int chosen = Get(PrefKeys::CHOSSEDSKIN, 1);
    // Get has corrected the range if the skin count is known; this catches an index in range whose
    // flag is not 1. Skin 0 counts as owned, so the fallback passes the same test.
    if (SkinOwned(chosen)) return chosen;
    eng::Log::warn("saved value \"{}\" = {} is a skin not owned; using 0", PrefKeys::CHOSSEDSKIN, chosen);
    Prefs::setInt(PrefKeys::CHOSSEDSKIN, 0);
    return 0;
}

int ValidatedPrefs::SaturatingAdd(int a, int b) {
    int out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    // A sum overflows only when both operands have the same sign, so the sign of b tells which end
    // was crossed.
    return b > 0 ? INT_MAX : INT_MIN;
}

}  // namespace game
