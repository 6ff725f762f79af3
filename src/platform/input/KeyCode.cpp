/*
 * Translates between KeyCode values and text through one table indexed by the enum's value, plus a
 * short alias list used only when reading names. Aliases are never produced by keyName, so "Esc"
 * parses to Escape and prints back as "Escape".
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {

// Entries must follow the enum's order exactly, since position is the only link between them. A
// missing entry leaves the last slot empty and trips the assert below, but two swapped names would
// still compile.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",       "A",        "B",         "C",          "D",         "E",         "F",         "G",
    "H",          "I",        "J",         "K",          "L",         "M",         "N",         "O",
    "P",          "Q",        "R",         "S",          "T",         "U",         "V",         "W",
    "X",          "Y",        "Z",         "Alpha0",     "Alpha1",    "Alpha2",    "Alpha3",    "Alpha4",
    "Alpha5",     "Alpha6",   "Alpha7",    "Alpha8",     "Alpha9",    "UpArrow",   "DownArrow", "LeftArrow",
    "RightArrow", "Escape",   "Space",     "Enter",      "Backspace", "Tab",       "F1",        "F2",
    "F3",         "F4",       "F5",        "F6",         "F7",        "F8",        "F9",        "F10",
    "F11",        "F12",      "LeftShift", "RightShift", "LeftCtrl",  "RightCtrl", "LeftAlt",   "RightAlt",
    "PageUp",     "PageDown", "Plus",      "Minus",
};

// Catches a key added to the enum without a name here.
static_assert(kNames[kKeyCodeCount - 1] == "Minus");

// The casts to unsigned char matter: std::tolower is undefined for negative values other than EOF,
// which a plain char can hold.
bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr Alias kAliases[] = {
    {"Up", KeyCode::UpArrow},       {"Down", KeyCode::DownArrow}, {"Left", KeyCode::LeftArrow},
    {"Right", KeyCode::RightArrow}, {"Esc", KeyCode::Escape},     {"Return", KeyCode::Enter},
    {"Shift", KeyCode::LeftShift},  {"Ctrl", KeyCode::LeftCtrl},  {"Control", KeyCode::LeftCtrl},
    {"Alt", KeyCode::LeftAlt},      {"Spacebar", KeyCode::Space}, {"PgUp", KeyCode::PageUp},
    {"PgDn", KeyCode::PageDown},    {"Equals", KeyCode::Plus},
};

}  // namespace

std::string_view keyName(KeyCode key) {
    int i = static_cast<int>(key);
    // Covers KeyCode::Count and values cast from stray integers, which would otherwise index past
    // the table.
    if (i < 0 || i >= kKeyCodeCount) return kNames[0];
    return kNames[static_cast<std::size_t>(i)];
}

// Tries a single digit first, then the table, then the aliases. The digit step relies on Alpha0 to
// Alpha9 being consecutive: "3" gives Alpha0 + 3, which is Alpha3.
std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // A bare digit is the digit key on the main row.
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    // Starts at 1 to skip "None", so that text yields nullopt rather than KeyCode::None.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (equalsNoCase(kNames[static_cast<std::size_t>(i)], name)) return static_cast<KeyCode>(i);
    for (const Alias& a : kAliases)
        if (equalsNoCase(a.name, name)) return a.key;
    return std::nullopt;
}

}  // namespace eng
