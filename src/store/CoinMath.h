#pragma once
// Coin sums that never go negative and never wrap: balances and earned coins stop at the 32-bit
// maximum, and a negative amount adds nothing.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game::coin_math {

inline constexpr int kMaxCoins = std::numeric_limits<int>::max();

// value + amount, kept within 0 .. kMaxCoins (a negative value counts as 0).
inline int addSaturated(int value, int amount) {
    const std::int64_t sum = std::int64_t{std::max(value, 0)} + std::max(amount, 0);
    return static_cast<int>(std::min<std::int64_t>(sum, kMaxCoins));
}

// base × 2^n for n ≥ 0, stopping at kMaxCoins; a base below 0 counts as 0.
inline int doubledSaturated(int base, int n) {
    if (base <= 0) return 0;
    std::int64_t v = base;
    for (int i = 0; i < n && v < kMaxCoins; ++i)
        v *= 2;
    return static_cast<int>(std::min<std::int64_t>(v, kMaxCoins));
}

// An animated count shown as a whole number: truncated toward zero, kept inside the 32-bit
// range (a float near the maximum rounds past it), NaN as 0.
inline int truncated(float v) {
    if (!(v == v)) return 0;
    const double d = static_cast<double>(v);
    if (d >= static_cast<double>(kMaxCoins)) return kMaxCoins;
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace game::coin_math
