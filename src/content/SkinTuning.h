#pragma once
// The player's looks sold on the store's skins page, as the tuning sets them: each skin's name,
// price and colours, its headgear, and its hammer head's shape and material. Skin 0 is owned
// from the start (its price is not used).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content {

enum class Headgear { None, Cap, Helmet, Horns, Crown, Wizard };
enum class HammerHead { Block, Mallet, Spiked, Maul, Gem };
enum class HammerMaterial { Steel, Wood, Stone, Gold, Crystal };

// The names the tuning file uses, in the order of the enumerations.
inline constexpr std::array<std::string_view, 6> kHeadgearNames = {"none",  "cap",   "helmet",
                                                                   "horns", "crown", "wizard"};
inline constexpr std::array<std::string_view, 5> kHammerHeadNames = {"block", "mallet", "spiked", "maul",
                                                                     "gem"};
inline constexpr std::array<std::string_view, 5> kHammerMaterialNames = {"steel", "wood", "stone", "gold",
                                                                         "crystal"};

// The enumerator called `name` in `names`, when there is one.
template <class E, std::size_t N>
std::optional<E> byName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

struct SkinLook {
    // Longest name a card shows on one line.
    static constexpr std::size_t kMaxName = 16;

    std::string name = "Farmhand";
    int price = 0;
    // Colours as 0xRRGGBB.
    std::uint32_t shirt = 0xE8463C;
    std::uint32_t trousers = 0x3470D6;
    std::uint32_t boots = 0x6E4024;
    std::uint32_t hair = 0x6E4024;
    Headgear headgear = Headgear::None;
    std::uint32_t headgearColor = 0xE0B020;
    HammerHead hammerHead = HammerHead::Block;
    HammerMaterial hammerMaterial = HammerMaterial::Steel;

    bool operator==(const SkinLook&) const = default;
};

// The built-in skins, skin 0 first: today's farmhand, then five looks at rising prices.
std::vector<SkinLook> defaultSkins();

}  // namespace content
