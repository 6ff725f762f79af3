#include "content/Tuning.h"

#include <toml++/toml.h>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/tween/Ease.h"

namespace content {
namespace {

Tuning& current() {
    static Tuning t;
    return t;
}

std::string fmt(float v) {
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

class Reader {
public:
    Reader(const toml::table& root, const std::string& source, std::vector<std::string>& problems)
        : root_(root), source_(source), problems_(problems) {}

    template <class T>
    void value(const char* section, const char* key, T& out) {
        seen(section, key);
        const toml::node* n = find(section, key);
        if (!n) return;
        if constexpr (std::is_same_v<T, int>) {
            if (auto v = n->value<int64_t>()) {
                out = static_cast<int>(*v);
                return;
            }
        } else if constexpr (std::is_same_v<T, float>) {
            if (auto v = n->value<double>()) {
                out = static_cast<float>(*v);
                return;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (auto v = n->value<std::string>()) {
                out = *v;
                return;
            }
        }
        wrong(n, section, key,
              std::is_same_v<T, int> ? "a whole number" : (std::is_same_v<T, float> ? "a number" : "a text"));
    }

    template <class T>
    void list(const char* section, const char* key, std::vector<T>& out, std::size_t minSize = 1) {
        seen(section, key);
        const toml::node* n = find(section, key);
        if (!n) return;
        const toml::array* a = n->as_array();
        std::vector<T> tmp;
        bool ok = a != nullptr && a->size() >= minSize;
        if (ok)
            for (auto& item : *a) {
                std::optional<T> v;
                if constexpr (std::is_same_v<T, int>) {
                    if (auto x = item.value<int64_t>()) v = static_cast<int>(*x);
                } else {
                    if (auto x = item.value<double>()) v = static_cast<float>(*x);
                }
                if (!v) {
                    ok = false;
                    break;
                }
                tmp.push_back(*v);
            }
        if (!ok) {
            wrong(n, section, key,
                  std::is_same_v<T, int> ? "a list of whole numbers (at least one)"
                                         : "a list of numbers (at least one)");
            return;
        }
        out = std::move(tmp);
    }

    void reportUnknown() {
        for (auto&& [sectionKey, sectionNode] : root_) {
            std::string section(sectionKey.str());
            const toml::table* t = sectionNode.as_table();
            if (!t) {
                problems_.push_back(where(source_, sectionNode.source()) + ": unknown key '" + section +
                                    "' (ignored)");
                continue;
            }
            for (auto&& [k, v] : *t) {
                std::string full = section + "." + std::string(k.str());
                if (!known_.count(full))
                    problems_.push_back(where(source_, v.source()) + ": unknown key '" + full +
                                        "' (ignored)");
            }
        }
    }

private:
    void seen(const char* section, const char* key) { known_.insert(std::string(section) + "." + key); }
    const toml::node* find(const char* section, const char* key) const {
        const toml::table* t = root_[section].as_table();
        return t ? t->get(key) : nullptr;
    }
    void wrong(const toml::node* n, const char* section, const char* key, const char* expected) {
        problems_.push_back(where(source_, n->source()) + ": '" + section + "." + key + "' must be " +
                            expected + "; keeping the default");
    }

    const toml::table& root_;
    const std::string& source_;
    std::vector<std::string>& problems_;
    std::set<std::string> known_;
};

// The stack's and the juice maker's values: times and spacings within sane bounds, a known ease.
void checkCarrying(Tuning& t, const std::string& source, std::vector<std::string>& problems) {
    const Tuning d;
    auto within = [&](const char* key, float& v, float lo, float hi, float fallback) {
        if (std::isfinite(v) && v >= lo && v <= hi) return;
        problems.push_back(source + ": '" + key + "' must be between " + fmt(lo) + " and " + fmt(hi) +
                           "; keeping the default " + fmt(fallback));
        v = fallback;
    };
    within("juice.duration", t.juice.duration, 0.0f, 10.0f, d.juice.duration);
    within("juice.duration_of_hammer", t.juice.durationOfHammer, 0.01f, 10.0f, d.juice.durationOfHammer);
    within("juice.hammer_lift", t.juice.hammerLift, -5.0f, 5.0f, d.juice.hammerLift);
    within("stack.goblin_spacing", t.stack.goblinSpacing, 0.01f, 5.0f, d.stack.goblinSpacing);
    within("stack.bottle_spacing", t.stack.bottleSpacing, 0.01f, 5.0f, d.stack.bottleSpacing);
    within("stack.carrier_flight", t.stack.carrierFlight, 0.0f, 10.0f, d.stack.carrierFlight);
    within("stack.landing_grace", t.stack.landingGrace, 0.0f, 10.0f, d.stack.landingGrace);
    bool known = false;
    for (int e = 1; e < eng::kEaseCount && !known; ++e)
        known = eng::easeName(static_cast<eng::Ease>(e)) == t.stack.carrierEase;
    if (!known) {
        problems.push_back(source + ": 'stack.carrier_ease' \"" + t.stack.carrierEase +
                           "\" is not an ease (InOutQuad, OutSine, Linear, ...); keeping " +
                           d.stack.carrierEase);
        t.stack.carrierEase = d.stack.carrierEase;
    }
}

}  // namespace

eng::Ease Tuning::ease(const std::string& name) {
    for (int e = 1; e < eng::kEaseCount; ++e)
        if (eng::easeName(static_cast<eng::Ease>(e)) == name) return static_cast<eng::Ease>(e);
    return eng::Ease::Linear;
}

const Tuning& Tuning::get() {
    return current();
}
void Tuning::set(const Tuning& t) {
    current() = t;
}

std::filesystem::path Tuning::defaultPath() {
    if (const char* env = std::getenv("GS_TUNING"); env && *env) return env;
    return std::filesystem::path(GS_ASSETS_DIR) / "tuning.toml";
}

Tuning Tuning::load(const std::filesystem::path& file, std::vector<std::string>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problems.push_back(file.string() + ": cannot be opened; using the built-in tuning");
        return Tuning{};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(ss.str(), file.string(), problems);
}

Tuning Tuning::parse(const std::string& text, const std::string& source, std::vector<std::string>& problems) {
    Tuning t;
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& e) {
        problems.push_back(where(source, e.source()) + ": " + std::string(e.description()) +
                           "; using the built-in tuning");
        return t;
    }
    Reader r(root, source, problems);
    r.value("levels", "count", t.levels.count);
    r.list("levels", "coin_target", t.levels.coinTarget);
    r.list("levels", "armies", t.levels.armies);
    r.list("levels", "formation_width", t.levels.formationWidth);
    r.list("levels", "formation_length", t.levels.formationLength);
    r.list("levels", "formation_spread", t.levels.formationSpread);
    r.value("formation", "noise", t.formation.noise);
    r.value("formation", "nth_offset", t.formation.nthOffset);
    r.value("world", "start_z", t.world.startZ);
    r.value("world", "slot_distance", t.world.slotDistance);
    r.value("world", "player_start_offset", t.world.playerStartOffset);
    r.value("player", "normal_speed", t.player.normalSpeed);
    r.value("player", "joystick_to_anim_speed", t.player.joystickToAnimSpeed);
    r.value("swing", "clip_length", t.swing.clipLength);
    r.value("swing", "hit_time", t.swing.hitTime);
    r.value("swing", "end_time", t.swing.endTime);
    r.value("hammer", "start_damage", t.hammer.startDamage);
    r.value("hammer", "multiplier_damage", t.hammer.multiplierDamage);
    r.value("hammer", "start_capacity", t.hammer.startCapacity);
    r.value("hammer", "multiplier_capacity", t.hammer.multiplierCapacity);
    r.value("hammer", "multiplier_scale", t.hammer.multiplierScale);
    r.value("hammer", "multiplier_scale_of_head", t.hammer.multiplierScaleOfHead);
    r.value("rage", "amount_to_increase", t.rage.amountToIncrease);
    r.value("rage", "normal_drain", t.rage.normalDrain);
    r.value("rage", "rage_drain", t.rage.rageDrain);
    r.value("store", "hammer_size_cost", t.store.hammerSizeCost);
    r.value("store", "hammer_power_cost", t.store.hammerPowerCost);
    r.value("store", "capacity_cost", t.store.capacityCost);
    r.value("store", "max_upgrade", t.store.maxUpgrade);
    r.value("juice", "duration", t.juice.duration);
    r.value("juice", "duration_of_hammer", t.juice.durationOfHammer);
    r.value("juice", "hammer_lift", t.juice.hammerLift);
    r.value("stack", "goblin_spacing", t.stack.goblinSpacing);
    r.value("stack", "bottle_spacing", t.stack.bottleSpacing);
    r.value("stack", "carrier_flight", t.stack.carrierFlight);
    r.value("stack", "carrier_ease", t.stack.carrierEase);
    r.value("stack", "landing_grace", t.stack.landingGrace);
    r.value("coins", "count", t.coins.count);
    r.value("coins", "min_time", t.coins.minTime);
    r.value("coins", "max_time", t.coins.maxTime);
    std::vector<float> offset(t.camera.offset.begin(), t.camera.offset.end());
    r.list("camera", "offset", offset, 3);
    for (std::size_t i = 0; i < 3 && i < offset.size(); ++i)
        t.camera.offset[i] = offset[i];
    r.value("camera", "field_of_view", t.camera.fieldOfView);
    r.reportUnknown();

    if (t.levels.count < 1) {
        problems.push_back(source + ": 'levels.count' must be at least 1; using 1");
        t.levels.count = 1;
    }
    if (t.coins.maxTime < t.coins.minTime) std::swap(t.coins.minTime, t.coins.maxTime);
    checkCarrying(t, source, problems);
    return t;
}

}  // namespace content
