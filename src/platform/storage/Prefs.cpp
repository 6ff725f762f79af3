#include "platform/storage/Prefs.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"

namespace eng {
namespace {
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
constexpr std::size_t kMaxBytes = 4u << 20;
// Frames to wait before trying again after a failed write (about a second at 60 fps).
constexpr int kRetryFrames = 60;
}  // namespace

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

void PrefsStore::activate() {
    g_active = this;
}
PrefsStore* PrefsStore::active() {
    return g_active;
}

void PrefsStore::deactivate() {
    if (g_active != this) return;
    g_active = nullptr;
    fallback().clear();
}

namespace {

// What one stored value is, for the log line that drops it.
std::string kindOf(const nlohmann::json& v) {
    if (v.is_number_integer()) return "an integer outside the 32-bit range";
    if (v.is_number_float()) return "a fraction (" + v.dump() + ")";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "a true/false value";
    if (v.is_null()) return "null";
    return v.is_array() ? "a list" : "an object";
}

std::optional<int> asInt32(const nlohmann::json& v) {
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

void PrefsStore::load() {
    values_.clear();
    dirty_ = false;
    if (file_.empty()) return;
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = atomic_file::read(file_, kMaxBytes);
    } catch (const StorageError& e) {
        setAsideUnreadable(e.reason());
        return;
    }
    if (!bytes) return;
    auto j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return setAsideUnreadable("not valid JSON");
    auto format = j.is_object() ? j.find("format") : j.end();
    if (!j.is_object() || format == j.end() || *format != kFormat)
        return setAsideUnreadable("not a prefs file");
    auto vals = j.find("values");
    if (vals == j.end() || !vals->is_object()) return setAsideUnreadable("it has no \"values\" object");

    std::vector<std::string> problems;
    // Another version (or none): its integer values still mean what they say; read those.
    auto version = j.find("version");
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
    if (problems.empty()) return;
    for (auto& p : problems)
        Log::error("prefs file {}: {}", file_.string(), p);
    auto aside = atomic_file::setAside(file_, atomic_file::SetAside::Copy);
    Log::warn("prefs file {}: kept {} value(s); the original is kept as {}", file_.string(), values_.size(),
              aside ? *aside : std::string("(no copy)"));
    // Rewrite it clean at the next flush.
    dirty_ = true;
}

void PrefsStore::setAsideUnreadable(const std::string& reason) {
    values_.clear();
    auto aside = atomic_file::setAside(file_, atomic_file::SetAside::Move);
    Log::error("prefs file {} cannot be read ({}); {}, starting with empty prefs", file_.string(), reason,
               aside ? "moved aside as " + *aside : std::string("left in place"));
}

int PrefsStore::get(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void PrefsStore::set(std::string_view key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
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
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::flush() {
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    nlohmann::json vals = nlohmann::json::object();
    for (auto& [k, v] : values_)
        vals[k] = v;
    nlohmann::json j{{"format", kFormat}, {"version", kVersion}, {"values", vals}};
    try {
        atomic_file::write(file_, j.dump(1));
    } catch (const StorageError& e) {
        if (failures_++ == 0)
            Log::error("could not save prefs: {}; keeping them in memory and retrying", e.what());
        retryIn_ = kRetryFrames;
        return false;
    }
    if (failures_ > 0) Log::info("prefs saved again after {} failed attempt(s)", failures_);
    failures_ = 0;
    dirty_ = false;
    return true;
}

void PrefsStore::flushIfDirty() {
    if (!dirty_) return;
    if (retryIn_ > 0) {
        --retryIn_;
        return;
    }
    flush();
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
    store().flush();
}

}  // namespace eng
