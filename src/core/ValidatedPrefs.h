#pragma once
// ValidatedPrefs: the one way the game reads its saved integers. The prefs file is the player's
// to edit, so every known key has a range; a stored value outside it is corrected before any
// arithmetic sees it, written back corrected, and logged in one line naming the key and both
// values. Increments saturate at the range's top instead of overflowing.
//
//   "Level"                          1 .. level count; anything else reads as 1
//   "Upgrade"+0 .. +2                0 .. that upgrade's MaxUpgrade (5 unless the store sets it)
//   "Coin", "CollectedCoin"          0 .. kMaxCoins
//   "CollectedGoblin", "CollectedJuice", "GeneratedJuice"   0 .. kMaxCarried
//   "Skin"+0 .. +count-1             0 or 1 (owned); anything else reads as 0
//   "ChossedSkin"                    0 .. count-1, and owned; anything else reads as 0 (skin 0)
//
// The skin count is set by the skins page (SetSkinCount); until then the skin keys read as
// stored. Other keys (flags, settings) read as stored: their readers only compare them.
#include <array>
#include <climits>
#include <optional>
#include <string>

#include "platform/base/StaticReset.h"

namespace game {

class ValidatedPrefs {
public:
    static constexpr int kUpgradeSlots = 3;
    static constexpr int kDefaultMaxUpgrade = 5;
    // Balances saturate at the 32-bit maximum (every sum of coins is a saturating one), so the
    // largest balance the game can earn reads back as it was saved.
    static constexpr int kMaxCoins = INT_MAX;
    // Goblins or bottles carried or waiting: far above any stack the upgrades allow, low enough
    // that rebuilding that many objects stays cheap.
    static constexpr int kMaxCarried = 999;

    struct Range {
        int lo = INT_MIN, hi = INT_MAX;
        // nullopt: a value outside is clamped to the nearer end; otherwise it reads as this.
        std::optional<int> outside;
    };

    // The range of a key, or nullopt for a key read as stored. levelsCount bounds "Level".
    static std::optional<Range> RangeOf(const std::string& key, int levelsCount);

    // The stored value of key (missingValue when absent), corrected into its range.
    static int Get(const std::string& key, int levelsCount, int missingValue = 0);
    // Stores key := its value + delta, saturating at the ends of its range (of int when it has none).
    static void Add(const std::string& key, int delta, int levelsCount);

    static int Upgrade(int slot);
    // The purchase limit of an upgrade slot; the store sets it from its rows.
    static int MaxUpgrade(int slot);
    static void SetMaxUpgrade(int slot, int maxUpgrade);
    static void ResetMaxUpgrades() { maxUpgrade_.fill(kDefaultMaxUpgrade); }

    // How many skins there are; 0 (the start) leaves the skin keys unchecked.
    static int SkinCount() { return skinCount_; }
    static void SetSkinCount(int count);
    // Skin i is owned: skin 0 always, another one when its flag is 1.
    static bool SkinOwned(int i);
    // The equipped skin: "ChossedSkin" when it names a skin that is owned, else 0 (corrected
    // and logged once, like any value out of its range).
    static int ChosenSkin();

    // a + b, held at INT_MIN / INT_MAX instead of overflowing.
    static int SaturatingAdd(int a, int b);

private:
    static inline std::array<int, kUpgradeSlots> maxUpgrade_{kDefaultMaxUpgrade, kDefaultMaxUpgrade,
                                                             kDefaultMaxUpgrade};
    static inline const eng::StaticReset maxUpgradeReset_{[] { ResetMaxUpgrades(); }};
    static inline int skinCount_ = 0;
    static inline const eng::StaticReset skinCountReset_{[] { skinCount_ = 0; }};
};

}  // namespace game
