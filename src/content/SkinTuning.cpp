#include "content/SkinTuning.h"

namespace content {

std::vector<SkinLook> defaultSkins() {
    // Prices roughly double: a player who keeps playing once the upgrades are bought affords the
    // next look every level or two, and the last one about three rounds on.
    std::vector<SkinLook> s(6);
    s[1] = {"Lumberjack", 250,           0x3C9D4E, 0x6B4A2B,           0x3A2A1E,
            0xC26A2E,     Headgear::Cap, 0xF0C020, HammerHead::Mallet, HammerMaterial::Wood};
    s[2] = {"Knight",           600,
            0x9AA4B4,           0x2B3A67,
            0x4A4A52,           0xE2C36B,
            Headgear::Helmet,   0xC4CCD8,
            HammerHead::Spiked, HammerMaterial::Steel};
    s[3] = {"Viking",         1200,
            0x8A5A34,         0x3E4A3A,
            0x2E2218,         0xE09A3A,
            Headgear::Horns,  0x8E96A4,
            HammerHead::Maul, HammerMaterial::Stone};
    s[4] = {"Wizard",         2400,
            0x6A3FB5,         0x3B2470,
            0x2A1E40,         0xECECF4,
            Headgear::Wizard, 0x4A2C9A,
            HammerHead::Gem,  HammerMaterial::Crystal};
    s[5] = {"King",
            4000,
            0xF4F0E6,
            0xA01E3C,
            0x2A1A14,
            0x5A3A22,
            Headgear::Crown,
            0xF2C230,
            HammerHead::Block,
            HammerMaterial::Gold};
    return s;
}

}  // namespace content
