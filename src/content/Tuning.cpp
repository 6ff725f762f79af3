/*
 * Turns TOML text into a checked `Tuning` and holds the one copy in use. `load()` fetches the
 * file's text and passes it to `parse()`, which starts from the compiled-in defaults and
 * overwrites a member only when its value passes the checks, so a bad value costs a line in
 * `problems` rather than the load. The section readers run first, since they record the keys they
 * ask for; unknown keys are reported next, and rules that span several values come last. The
 * result is returned, not installed: it takes effect when a caller hands it to `set()`, after
 * which `get()` shows it.
 */
#include "content/Tuning.h"

#include <toml++/toml.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>

#include "content/AssetsFolder.h"
#include "platform/base/ReadFile.h"
#include "platform/tween/Ease.h"

namespace content {
namespace {

// Built with the defaults on first use, so `get()` works before anything is loaded. `set()`
// assigns into this same object: a reference from `get()` stays valid and sees the new values, but
// pointers or iterators into its vectors may not survive.
Tuning& current() {
    static Tuning t;
    return t;
}

// Default stream formatting keeps six significant digits, so a float such as 0.35f widened to
// double prints as 0.35 and not its full binary expansion; a bound of 1e6 prints as 1e+06.
std::string show(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

std::string where(const std::string& source, const toml::source_region& r) {
    std::ostringstream o;
    o << source;
    if (r.begin.line) o << ":" << r.begin.line << ":" << r.begin.column;
    return o.str();
}

// The allowed values of one key: from lo (or just above it) to hi. Every range is finite, so a
// value inside one always fits the member it goes into.
struct Range {
    // Both ends belong to the range unless `aboveLo` is set, which shuts out `lo` itself:
    // `kDuration` refuses 0 but takes 0.001 and 60.
    double lo, hi;
    bool aboveLo = false;

    bool holds(double v) const { return (aboveLo ? v > lo : v >= lo) && v <= hi; }
    // Worded to follow "must be" in a problem line: `kDuration` gives "above 0 and at most 60".
    std::string text() const {
        return (aboveLo ? "above " : "at least ") + show(lo) + " and at most " + show(hi);
    }
};

// Durations in seconds: above 0, at most a minute.
constexpr Range kDuration{0.0, 60.0, true};
// Speeds, spreads, spacings and growth factors: not negative.
constexpr Range kNotNegative{0.0, 1000.0};
// Places along an axis, in metres.
constexpr Range kPlace{-100000.0, 100000.0};

// A store price: at least a coin (a free upgrade would be bought out at once), at most a million.
constexpr Range kPrice{1.0, 1e6};
// A coin's flight, in seconds: long enough to see, short enough not to hold the counter up.
constexpr Range kCoinFlight{0.01, 5.0};

// Upper limit on entries for the lists that give no size of their own, so a huge array is refused
// before any of it is copied.
constexpr std::size_t kMaxTable = 1000;

// Starts at 1, so the ease with value 0 can't be chosen by name. `Tuning::ease()` walks the same
// span; the two must stay alike, or a name accepted here would quietly turn into Linear there.
bool isEaseName(const std::string& name) {
    for (int e = 1; e < eng::kEaseCount; ++e)
        if (eng::easeName(static_cast<eng::Ease>(e)) == name) return true;
    return false;
}

// Reads single keys out of the parsed root, one "section.key" at a time, and remembers each name
// asked for. That record is what `reportUnknown()` compares the file with, so a new tuning value
// needs no separate registration, but all reads must come before the report.
class Reader {
public:
    // Keeps references, not copies: the root, the source name and the problem list must outlive
    // the reader.
    Reader(const toml::table& root, const std::string& source, std::vector<std::string>& problems)
        : root_(root), source_(source), problems_(problems) {}

    // Leaves `out` untouched on each early return, which is how defaults survive. A missing key is
    // silent; a present but bad one is reported. With hit_time = 90 the line says 'swing.hit_time'
    // must be above 0 and at most 60 (got 90). The type of `out` picks the check: an int member
    // refuses 4.5, a float member takes it.
    template <class T>
    void value(const char* section, const char* key, T& out, Range range) {
        // Recorded before any check, so a key with a wrong value isn't reported a second time as
        // unknown.
        seen(section, key);
        const toml::node* n = find(section, key);
        if (!n) return;
        std::optional<double> v = number<T>(*n);
        if (!v) return wrong(*n, name(section, key), std::is_same_v<T, int> ? "a whole number" : "a number");
        if (auto why = outOf(*v, range)) return wrong(*n, name(section, key), *why);
        out = static_cast<T>(*v);
    }

    // A text that must pass `valid`; `expected` says what it should be.
    template <class Valid>
    void text(const char* section, const char* key, std::string& out, Valid&& valid,
              const std::string& expected) {
        seen(section, key);
        const toml::node* n = find(section, key);
        if (!n) return;
        // Empty for a node that isn't a string, so a number here gets the same message as a text
        // that `valid` refuses.
        std::optional<std::string> v = n->value<std::string>();
        if (!v || !valid(*v)) return wrong(*n, name(section, key), expected);
        out = *v;
    }

    // A table of minSize to maxSize entries, each in range; a table with one wrong entry keeps
    // its default whole.
    template <class T>
    void list(const char* section, const char* key, std::vector<T>& out, Range range, std::size_t minSize = 1,
              std::size_t maxSize = kMaxTable) {
        seen(section, key);
        const toml::node* n = find(section, key);
        if (!n) return;
        const toml::array* a = n->as_array();
        const char* kind = std::is_same_v<T, int> ? "whole number" : "number";
        // Not being a list and having the wrong size share one message; equal limits read as
        // "exactly", so the camera offset asks for "a list of exactly 3 numbers".
        if (!a || a->size() < minSize || a->size() > maxSize) {
            const std::string size = minSize == maxSize ? "exactly " + std::to_string(minSize)
                                                        : "at least " + std::to_string(minSize) +
                                                              " and at most " + std::to_string(maxSize);
            return wrong(*n, name(section, key), "a list of " + size + " " + kind + "s");
        }
        // Filled aside and moved into `out` after the last entry passes; writing straight to `out`
        // would leave half a table behind when a later entry is wrong.
        std::vector<T> tmp;
        for (std::size_t i = 0; i < a->size(); ++i) {
            const toml::node& item = *a->get(i);
            // Entries are counted from 1 in messages, so index 0 is "entry 1".
            const std::string entry = name(section, key) + " entry " + std::to_string(i + 1);
            std::optional<double> v = number<T>(item);
            if (!v) return wrong(item, entry, std::string("a ") + kind);
            if (auto why = outOf(*v, range)) return wrong(item, entry, *why);
            tmp.push_back(static_cast<T>(*v));
        }
        out = std::move(tmp);
    }

    // Where a key stands in the file, for problems found after reading (the file alone when
    // the key is missing).
    std::string at(const char* section, const char* key) const {
        const toml::node* n = find(section, key);
        return n ? where(source_, n->source()) : source_;
    }

    // A top-level key read outside this reader (the skins' array of tables).
    void handled(const char* key) { handled_.insert(key); }

    // Call after the reads and `handled()`, or good keys would be listed as unknown. A section
    // that should be a table but isn't, such as coins = 3, is reported here as an unknown key,
    // because `find()` saw no table there and the reads passed over it silently.
    void reportUnknown() {
        for (auto&& [sectionKey, sectionNode] : root_) {
            std::string section(sectionKey.str());
            if (handled_.count(section)) continue;
            const toml::table* t = sectionNode.as_table();
            if (!t) {
                problems_.push_back(where(source_, sectionNode.source()) + ": unknown key '" + section +
                                    "' (ignored)");
                continue;
            }
            for (auto&& [k, v] : *t) {
                // Must be spelled just as `seen()` spells it: section, dot, key, without the
                // quotes that `name()` adds.
                std::string full = section + "." + std::string(k.str());
                if (!known_.count(full))
                    problems_.push_back(where(source_, v.source()) + ": unknown key '" + full +
                                        "' (ignored)");
            }
        }
    }

private:
    // Both kinds come back as double so that one range check serves them. An int member needs a
    // TOML integer, so count = 4.0 is refused; a float member also takes a plain 4. Integers too
    // large for a double to hold exactly lie far outside the ranges in use, so the rounding can't
    // let one in.
    template <class T>
    static std::optional<double> number(const toml::node& n) {
        if constexpr (std::is_same_v<T, int>) {
            // Only an integer as written: value<int64_t>() would also take 4.0, and casts a float
            // far outside the integers' range with undefined behaviour.
            if (auto v = n.value_exact<int64_t>()) return static_cast<double>(*v);
            return std::nullopt;
        } else {
            return n.value<double>();
        }
    }
    // Why v does not belong in the range (NaN and the infinities never do).
    static std::optional<std::string> outOf(double v, const Range& range) {
        // Tested before the range so that inf or nan gets its own wording instead of a message
        // about bounds.
        if (!std::isfinite(v)) return "a finite number (got " + show(v) + ")";
        if (!range.holds(v)) return range.text() + " (got " + show(v) + ")";
        return std::nullopt;
    }
    void seen(const char* section, const char* key) { known_.insert(std::string(section) + "." + key); }
    // A missing section gives an empty view, whose `as_table()` is null, so an absent section and
    // an absent key look the same to callers.
    const toml::node* find(const char* section, const char* key) const {
        const toml::table* t = root_[section].as_table();
        return t ? t->get(key) : nullptr;
    }
    static std::string name(const char* section, const char* key) {
        // Appended piece by piece: GCC 12 at -O3 misreads the chained operator+ (-Wrestrict).
        std::string out = "'";
        out.append(section).append(".").append(key).append("'");
        return out;
    }
    // The message promises that the default is kept, so callers must return at once without
    // writing to their output.
    void wrong(const toml::node& n, const std::string& what, const std::string& expected) {
        problems_.push_back(where(source_, n.source()) + ": " + what + " must be " + expected +
                            "; keeping the default");
    }

    // These three references point at objects owned by `parse()` or its caller; the reader lives
    // only inside that call.
    const toml::table& root_;
    const std::string& source_;
    std::vector<std::string>& problems_;
    // Full "section.key" names that have been asked for, whether or not the file has them.
    std::set<std::string> known_;
    // Top-level names that `reportUnknown()` skips whole, with everything beneath them.
    std::set<std::string> handled_;
};

// A list in the file replaces the default list whole rather than entry by entry. With coin_target
// = [10, 20] and no count, the default count of 5 stays here and `checkTogether()` then lowers it
// to 2.
void readLevels(Reader& r, Tuning::Levels& l) {
    r.value("levels", "count", l.count, Range{1.0, Tuning::kMaxLevels});
    r.list("levels", "coin_target", l.coinTarget, Range{1.0, 1e9});
    r.list("levels", "armies", l.armies, Range{1.0, 16.0});
    r.list("levels", "formation_width", l.formationWidth, Range{1.0, 64.0});
    r.list("levels", "formation_length", l.formationLength, Range{1.0, 64.0});
    r.list("levels", "formation_spread", l.formationSpread, Range{0.0, 10.0});
}

void readPlay(Reader& r, Tuning& t) {
    r.value("formation", "noise", t.formation.noise, Range{0.0, 10.0});
    r.value("formation", "nth_offset", t.formation.nthOffset, Range{0.0, 10.0});
    r.value("world", "start_z", t.world.startZ, kPlace);
    r.value("world", "slot_distance", t.world.slotDistance, Range{0.0, 10000.0, true});
    r.value("world", "player_start_offset", t.world.playerStartOffset, Range{-1000.0, 1000.0});
    r.value("player", "normal_speed", t.player.normalSpeed, kNotNegative);
    r.value("player", "joystick_to_anim_speed", t.player.joystickToAnimSpeed, kNotNegative);
    // The three swing times are checked here one by one; their order can't be judged until all are
    // read, which `checkTogether()` does.
    r.value("swing", "clip_length", t.swing.clipLength, kDuration);
    r.value("swing", "hit_time", t.swing.hitTime, kDuration);
    r.value("swing", "end_time", t.swing.endTime, kDuration);
    // Zero is refused for the starting damage, while the multiplier below may be zero.
    r.value("hammer", "start_damage", t.hammer.startDamage, Range{0.0, 1e6, true});
    r.value("hammer", "multiplier_damage", t.hammer.multiplierDamage, Range{0.0, 1e6});
    r.value("hammer", "start_capacity", t.hammer.startCapacity, Range{1.0, 10000.0});
    r.value("hammer", "multiplier_capacity", t.hammer.multiplierCapacity, Range{0.0, 10000.0});
    r.value("hammer", "multiplier_scale", t.hammer.multiplierScale, kNotNegative);
    r.value("hammer", "multiplier_scale_of_head", t.hammer.multiplierScaleOfHead, kNotNegative);
    r.value("rage", "amount_to_increase", t.rage.amountToIncrease, Range{0.0, 1.0, true});
    r.value("rage", "normal_drain", t.rage.normalDrain, kNotNegative);
    r.value("rage", "rage_drain", t.rage.rageDrain, kNotNegative);
}

void readShop(Reader& r, Tuning& t) {
    r.value("store", "hammer_size_cost", t.store.hammerSizeCost, kPrice);
    r.value("store", "hammer_power_cost", t.store.hammerPowerCost, kPrice);
    r.value("store", "capacity_cost", t.store.capacityCost, kPrice);
    r.value("store", "max_upgrade", t.store.maxUpgrade, Range{0.0, 30.0});
    r.value("juice", "duration", t.juice.duration, kDuration);
    r.value("juice", "duration_of_hammer", t.juice.durationOfHammer, kDuration);
    r.value("juice", "hammer_lift", t.juice.hammerLift, Range{0.0, 5.0});
    r.value("stack", "goblin_spacing", t.stack.goblinSpacing, Range{0.01, 5.0});
    r.value("stack", "bottle_spacing", t.stack.bottleSpacing, Range{0.01, 5.0});
    r.value("stack", "carrier_flight", t.stack.carrierFlight, Range{0.0, 10.0});
    r.text("stack", "carrier_ease", t.stack.carrierEase, isEaseName,
           "the name of an ease (InOutQuad, OutSine, Linear, ...)");
    r.value("stack", "landing_grace", t.stack.landingGrace, Range{0.0, 10.0});
    r.value("coins", "count", t.coins.count, Range{1.0, 32.0});
    // Either time may be given alone, so a minimum above the maximum can pass here;
    // `checkTogether()` puts the pair in order.
    r.value("coins", "min_time", t.coins.minTime, kCoinFlight);
    r.value("coins", "max_time", t.coins.maxTime, kCoinFlight);
    // `list()` works on vectors, so the fixed array goes through one. It starts with the defaults,
    // so copying back after a refused list changes nothing, and the size limits of 3 and 3 keep
    // the copy within the array.
    std::vector<float> offset(t.camera.offset.begin(), t.camera.offset.end());
    r.list("camera", "offset", offset, kPlace, 3, 3);
    std::copy(offset.begin(), offset.end(), t.camera.offset.begin());
    r.value("camera", "field_of_view", t.camera.fieldOfView, Range{1.0, 179.0});
}

void readPresentation(Reader& r, Tuning& t) {
    r.value("combat", "goblin_damage", t.combat.goblinDamage, Range{0.0, 1.0});
    r.value("combat", "goblin_reach", t.combat.goblinReach, Range{0.0, 20.0});
    r.value("combat", "refill_delay", t.combat.refillDelay, Range{0.0, 60.0});
    // Above zero, since at a rate of zero the health would not refill however long the player
    // stayed out of combat.
    r.value("combat", "refill_rate", t.combat.refillRate, Range{0.0, 100.0, true});
    r.value("combat", "stun_time", t.combat.stunTime, Range{0.0, 10.0});
    r.value("combat", "knock_back", t.combat.knockBack, Range{0.0, 20.0});
    r.value("ui", "store_fade", t.ui.storeFade, Range{0.01, 5.0});
    // Shorter than the 3 s before the next area is made, whose armies take the loading panel away.
    r.value("ui", "level_complete", t.ui.levelComplete, Range{0.0, 2.5});
}

// "#RRGGBB" as 0xRRGGBB.
std::optional<std::uint32_t> colourOf(std::string_view text) {
    // Exactly seven characters means six digits, so the result fits in 24 bits and the shift below
    // can't overflow. Short forms such as "#FFF" are refused.
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    std::uint32_t v = 0;
    for (char c : text.substr(1)) {
        const int d = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (d < 0) return std::nullopt;
        // Each digit moves the earlier ones up by four bits: "1A" gives 1, then 1 * 16 + 10 = 26,
        // which is 0x1A.
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    return v;
}

// Keep in step with `readSkinKey()`. A key handled there but absent here is reported as unknown
// and skipped; one listed here but not handled there would be accepted without effect.
constexpr std::string_view kSkinKeys[] = {"name",        "price",          "shirt",    "trousers",
                                          "boots",       "hair",           "headgear", "headgear_color",
                                          "hammer_head", "hammer_material"};

// One known key of a skin read into it; what the value must be, when it is not that.
std::optional<std::string> readSkinKey(const std::string& key, const toml::node& v, SkinLook& s) {
    // Empty when the value isn't a string; the text keys below then answer with what they expect,
    // and the price reads the node itself.
    const std::optional<std::string> text = v.value<std::string>();
    // Pairs each colour key with the member it fills, so another colour needs a row here and an
    // entry in `kSkinKeys`.
    const std::pair<const char*, std::uint32_t SkinLook::*> colours[] = {
        {"shirt", &SkinLook::shirt},
        {"trousers", &SkinLook::trousers},
        {"boots", &SkinLook::boots},
        {"hair", &SkinLook::hair},
        {"headgear_color", &SkinLook::headgearColor}};
    for (const auto& [name, member] : colours) {
        if (key != name) continue;
        const auto c = text ? colourOf(*text) : std::nullopt;
        if (!c) return "a colour written \"#RRGGBB\"";
        s.*member = *c;
        return std::nullopt;
    }
    // Shared by the keys that name an enum value. The enum type comes from `out`, and on failure
    // the allowed names are joined into the message, so the text follows the name table by itself.
    auto oneOf = [&](const auto& names, auto& out) -> std::optional<std::string> {
        using E = std::remove_reference_t<decltype(out)>;
        const auto e = text ? byName<E>(names, *text) : std::nullopt;
        if (e) {
            out = *e;
            return std::nullopt;
        }
        std::string list;
        for (auto n : names)
            list.append(list.empty() ? "" : ", ").append(n);
        return "one of " + list;
    };
    if (key == "headgear") return oneOf(kHeadgearNames, s.headgear);
    if (key == "hammer_head") return oneOf(kHammerHeadNames, s.hammerHead);
    if (key == "hammer_material") return oneOf(kHammerMaterialNames, s.hammerMaterial);
    if (key == "name") {
        if (!text || text->empty() || text->size() > SkinLook::kMaxName)
            return "a name of 1 to " + std::to_string(SkinLook::kMaxName) + " characters";
        s.name = *text;
    } else if (key == "price") {
        // Only an integer as written, as for every whole number in the file (value<int64_t>()
        // takes 70.0 too, and casts a float far outside the integers with undefined behaviour).
        const std::optional<std::int64_t> p = v.value_exact<std::int64_t>();
        // Zero is allowed, unlike the upgrade prices, and the upper limit fits an int, so the cast
        // below keeps the value.
        if (!p || *p < 0 || *p > 1000000000) return std::string("a whole number from 0 to 1000000000");
        s.price = static_cast<int>(*p);
    }
    return std::nullopt;
}

// The skins: an array of tables, skin 0 first. A key an entry leaves out keeps the built-in
// skin's value at that place (the first skin's past the built-in ones); a list with one wrong
// entry keeps the built-in skins whole.
void readSkins(const toml::table& root, const std::string& source, std::vector<SkinLook>& out,
               std::vector<std::string>& problems) {
    const toml::node* n = root.get("skins");
    // Nothing to do: `out` already holds the built-in skins from the default `Tuning`.
    if (!n) return;
    // Checking that the entries are tables here is what lets the loop below dereference
    // `as_table()` without a test.
    const toml::array* a = n->as_array();
    if (!a || a->empty() || a->size() > static_cast<std::size_t>(Tuning::kMaxSkins) ||
        !a->is_array_of_tables()) {
        problems.push_back(where(source, n->source()) + ": 'skins' must be 1 to " +
                           std::to_string(Tuning::kMaxSkins) +
                           " [[skins]] tables; keeping the built-in skins");
        return;
    }
    const std::vector<SkinLook> builtIn = defaultSkins();
    std::vector<SkinLook> read;
    for (std::size_t i = 0; i < a->size(); ++i) {
        // Starts from a complete look, so an entry may give just a name and a price and still have
        // its colours and gear.
        SkinLook s = i < builtIn.size() ? builtIn[i] : builtIn.front();
        const std::string entry = "'skins' entry " + std::to_string(i + 1);
        for (auto&& [k, v] : *a->get(i)->as_table()) {
            const std::string key(k.str());
            // An unknown key is only reported and the entry goes on; a known key with a bad value,
            // below, drops the whole list.
            if (std::find(std::begin(kSkinKeys), std::end(kSkinKeys), key) == std::end(kSkinKeys)) {
                problems.push_back(where(source, v.source()) + ": unknown key '" + key + "' in " + entry +
                                   " (ignored)");
                continue;
            }
            if (auto expected = readSkinKey(key, v, s)) {
                problems.push_back(where(source, v.source()) + ": " + entry + " '" + key + "' must be " +
                                   *expected + "; keeping the built-in skins");
                // Leaves `out` as it was: the skins read so far are only in `read`, which is
                // thrown away.
                return;
            }
        }
        read.push_back(std::move(s));
    }
    out = std::move(read);
}

// Rules between values, checked once every value has been read on its own.
void checkTogether(const Reader& r, Tuning& t, std::vector<std::string>& problems) {
    // A fresh set of defaults to fall back on, since `t` may already hold values from the file.
    const Tuning d;
    // At least 1, because `list()` refuses an empty table, so the count below can't fall to 0.
    const int targets = static_cast<int>(t.levels.coinTarget.size());
    if (t.levels.count > targets) {
        problems.push_back(r.at("levels", "count") + ": 'levels.count' (" + std::to_string(t.levels.count) +
                           ") must be at most the number of coin targets (" + std::to_string(targets) +
                           "); using " + std::to_string(std::min(d.levels.count, targets)));
        // Falls back to the default count, not to the highest one possible: a count of 12 with ten
        // targets becomes min(5, 10) = 5, and with three targets it becomes 3.
        t.levels.count = std::min(d.levels.count, targets);
    }
    const Tuning::Swing& s = t.swing;
    // Can fail even when the file sets one key: clip_length = 0.5 alone leaves the default
    // end_time of 0.7 beyond it. All three then go back together, as a mix of old and new times
    // could still be out of order.
    if (!(s.hitTime <= s.endTime && s.endTime <= s.clipLength)) {
        // Build the message before the assignment below: `s` refers to `t.swing` and would show
        // the defaults afterwards.
        problems.push_back(r.at("swing", "hit_time") +
                           ": the swing needs hit_time <= end_time <= clip_length (got " + show(s.hitTime) +
                           ", " + show(s.endTime) + ", " + show(s.clipLength) + "); keeping the defaults");
        t.swing = d.swing;
    }
    if (t.coins.maxTime < t.coins.minTime) {
        problems.push_back(r.at("coins", "max_time") +
                           ": 'coins.max_time' is below 'coins.min_time'; swapped");
        // Both times share one range, so they stay valid after trading places: max_time = 0.1
        // against the default minimum of 0.25 ends as 0.1 to 0.25.
        std::swap(t.coins.minTime, t.coins.maxTime);
    }
}

}  // namespace

// Searches the names on each call. The fallback matters for a `Tuning` filled in by code, whose
// `carrierEase` has not been through `parse()`.
eng::Ease Tuning::ease(const std::string& name) {
    for (int e = 1; e < eng::kEaseCount; ++e)
        if (eng::easeName(static_cast<eng::Ease>(e)) == name) return static_cast<eng::Ease>(e);
    return eng::Ease::Linear;
}

const Tuning& Tuning::get() {
    return current();
}
// Replaces the whole set without checking it; the ranges are enforced in `parse()` alone.
void Tuning::set(const Tuning& t) {
    current() = t;
}

std::filesystem::path Tuning::defaultPath() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("GS_TUNING"); env && *env) return env;
    return shippedPath();
}

std::filesystem::path Tuning::shippedPath() {
    return assetsFolder() / "tuning.toml";
}

std::optional<std::string> Tuning::readFile(const std::filesystem::path& file, std::string& error) {
    return eng::readRegularFile(file, kMaxFileBytes, error);
}

// An empty file is not a failure: it parses to an empty root and gives the defaults with no
// problem reported.
Tuning Tuning::load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::string why;
    std::optional<std::string> text = readFile(file, why);
    if (!text) {
        problems.push_back(file.string() + ": " + why + "; using the built-in tuning");
        return Tuning{};
    }
    return parse(*text, file.string(), problems);
}

Tuning Tuning::parse(const std::string& text, const std::string& source, std::vector<std::string>& problems) {
    Tuning t;
    toml::table root;
    try {
        // Throws on a syntax error, so one malformed line discards the whole file, unlike a bad
        // value, which loses just its own key. `t` is still all defaults at that point.
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        problems.push_back(where(source, e.source()) + ": " + std::string(e.description()) +
                           "; using the built-in tuning");
        return t;
    }
    Reader r(root, source, problems);
    readLevels(r, t.levels);
    readPlay(r, t);
    readShop(r, t);
    readPresentation(r, t);
    readSkins(root, source, t.skins, problems);
    // The skins are read outside the reader, so without this the report on the next line would
    // call 'skins' an unknown key.
    r.handled("skins");
    r.reportUnknown();
    // Last, because it compares values after each has been accepted or left at its default.
    checkTogether(r, t, problems);
    return t;
}

}  // namespace content
