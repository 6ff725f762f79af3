/*
 * Holds named integer settings in memory and turns them into a small JSON text and back. The
 * static Prefs calls go to the store made active by activate, or to a process-wide fallback when
 * there is none. load replaces all values and reports how well that went, and encode writes the
 * text load accepts. dirty_ turns true on real changes and after a load that was not clean. No
 * file is written here: Prefs::save just asks the active SaveStore to save soon.
 */
#include "platform/storage/Prefs.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/SaveStore.h"

namespace eng {
namespace {
// Not owned; a store must stay alive for as long as this points to it.
PrefsStore* g_active = nullptr;
PrefsStore& fallback() {
    static PrefsStore s;
    return s;
}
PrefsStore& store() {
    return g_active ? *g_active : fallback();
}

constexpr const char* kFormat = "goblin-squash prefs";
constexpr int kVersion = 1;
}  // namespace

void PrefsStore::activate() {
    g_active = this;
}
PrefsStore* PrefsStore::active() {
    return g_active;
}

void PrefsStore::deactivate() {
    // A store that has already been replaced must not switch off its successor.
    if (g_active != this) return;
    g_active = nullptr;
    // Prefs calls reach the fallback from here on, so values left from an earlier time without a
    // store are dropped.
    fallback().clear();
}

namespace {

// What one stored value is, for the log line that drops it.
std::string kindOf(const nlohmann::json& v) {
    // Called only for values asInt32 refused, so an integer that gets here must be out of range.
    if (v.is_number_integer()) return "an integer outside the 32-bit range";
    if (v.is_number_float()) return "a fraction (" + v.dump() + ")";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a true/false value";
    if (v.is_null()) return "null";
    return v.is_array() ? "a list" : "an object";
}

std::optional<int> asInt32(const nlohmann::json& v) {
    // The parser keeps non-negative integers as unsigned, and is_number_integer is true for them
    // too, so this test must come first. Read as signed, 18446744073709551615 would turn into -1
    // and pass the range check below.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    auto x = v.get<std::int64_t>();
    if (x < std::numeric_limits<int>::min() || x > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(x);
}

}  // namespace

PrefsStore::Loaded PrefsStore::load(const std::vector<std::uint8_t>& bytes, const std::string& where) {
    // Emptied before parsing, so an unreadable file leaves no values from an earlier load.
    values_.clear();
    unreadable_.clear();
    dirty_ = true;  // until it is known to be clean
    auto j = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, /*allow_exceptions=*/false);
    auto unreadable = [this](const char* why) {
        unreadable_ = why;
        return Loaded::Unreadable;
    };
    if (j.is_discarded()) return unreadable("not valid JSON");
    // For anything but an object, end() stands in, and the next test stops before it looks through
    // the iterator.
    auto format = j.is_object() ? j.find("format") : j.end();
    if (!j.is_object() || format == j.end() || *format != kFormat) return unreadable("not a prefs file");
    auto vals = j.find("values");
    if (vals == j.end() || !vals->is_object()) return unreadable("it has no \"values\" object");

    std::vector<std::string> problems;
    // Another version (or none): its integer values still mean what they say; read those.
    auto version = j.find("version");
    // A version that is not a 32-bit integer, such as "1" in quotes, is treated like a missing
    // one.
    std::optional<int> v = version == j.end() ? std::nullopt : asInt32(*version);
    if (!v)
        problems.push_back("it has no format version; reading the integer values it holds");
    else if (*v != kVersion)
        problems.push_back("it has format version " + std::to_string(*v) + " (this build reads " +
                           std::to_string(kVersion) + "); reading the integer values it holds");
    for (auto it = vals->begin(); it != vals->end(); ++it) {
        if (auto x = asInt32(it.value()))
            values_[it.key()] = *x;
        else
            problems.push_back("value of \"" + it.key() + "\" is " + kindOf(it.value()) + "; dropped");
    }
    for (auto& p : problems)
        Log::error("prefs file {}: {}", where, p);
    // A dropped value or a different version counts as a change, even though nobody has called
    // set.
    dirty_ = !problems.empty();
    return problems.empty() ? Loaded::Clean : Loaded::Repaired;
}

namespace {

void appendText(std::vector<std::uint8_t>& out, std::string_view s) {
    out.insert(out.end(), s.begin(), s.end());
}

// A key as a JSON string: quotes, backslashes and control characters escaped; the rest is the
// key's own UTF-8 (the parser took nothing else).
void appendQuoted(std::vector<std::uint8_t>& out, std::string_view key) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (char c : key) {
        // As a signed char, a UTF-8 byte of 0x80 or more would be negative and pass for a control
        // character below.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<std::uint8_t>(c));
        } else if (u < 0x20) {
            appendText(out, "\\u00");
            out.push_back(static_cast<std::uint8_t>(kHex[u >> 4]));
            out.push_back(static_cast<std::uint8_t>(kHex[u & 15]));
        } else {
            out.push_back(u);
        }
    }
    out.push_back('"');
}

void appendInt(std::vector<std::uint8_t>& out, long long v) {
    // The longest 64-bit value takes 20 characters, a sign and 19 digits, so to_chars cannot run
    // out of room and ec needs no check.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    out.insert(out.end(), buf, end);
}

}  // namespace

// Appends to out without clearing it, so the caller decides what comes before. Each value goes on
// its own line, with the comma written ahead of every entry but the first; an empty store closes
// its braces on the same line.
void PrefsStore::encode(std::vector<std::uint8_t>& out) const {
    appendText(out, "{\"format\": ");
    appendQuoted(out, kFormat);
    appendText(out, ", \"version\": ");
    appendInt(out, kVersion);
    appendText(out, ", \"values\": {");
    bool first = true;
    for (auto& [k, v] : values_) {
        appendText(out, first ? "\n " : ",\n ");
        first = false;
        appendQuoted(out, k);
        appendText(out, ": ");
        appendInt(out, v);
    }
    appendText(out, first ? "}}\n" : "\n}}\n");
}

int PrefsStore::get(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PrefsStore::set(std::string_view key, int value) {
    auto it = values_.find(key);
    // Setting the value a key already has leaves dirty_ alone.
    if (it != values_.end() && it->second == value) return;
    // The lookup works on the view itself; a std::string is built only when the key is new.
    if (it == values_.end())
        values_.emplace(std::string(key), value);
    else
        it->second = value;
    dirty_ = true;
}

bool PrefsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PrefsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PrefsStore::clear() {
    // Clearing an empty store is no change, so dirty_ keeps its state.
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

int Prefs::getInt(std::string_view key, int defaultValue) {
    return store().get(key, defaultValue);
}
void Prefs::setInt(std::string_view key, int value) {
    store().set(key, value);
}
bool Prefs::hasKey(std::string_view key) {
    return store().has(key);
}
void Prefs::deleteKey(std::string_view key) {
    store().remove(key);
}
void Prefs::deleteAll() {
    store().clear();
}
void Prefs::save() {
    // With no active SaveStore this does nothing, and the values stay in memory only.
    if (SaveStore* saves = SaveStore::active()) saves->saveSoon();
}

}  // namespace eng
