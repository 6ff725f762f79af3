#include "platform/storage/Prefs.h"

#include <limits>
#include <nlohmann/json.hpp>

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

void PrefsStore::load() {
    values_.clear();
    dirty_ = false;
    if (file_.empty()) return;
    std::string reason;
    try {
        auto bytes = atomic_file::read(file_, kMaxBytes);
        if (!bytes) return;
        auto j = nlohmann::json::parse(bytes->begin(), bytes->end());
        if (!j.is_object() || j.value("format", "") != kFormat) throw std::runtime_error("not a prefs file");
        if (!j.contains("version") || !j["version"].is_number_integer() ||
            j["version"].get<int>() != kVersion)
            throw std::runtime_error("unsupported prefs version");
        const auto& vals = j.at("values");
        if (!vals.is_object()) throw std::runtime_error("\"values\" is not an object");
        for (auto it = vals.begin(); it != vals.end(); ++it) {
            if (!it.value().is_number_integer())
                throw std::runtime_error("value of \"" + it.key() + "\" is not an integer");
            auto v = it.value().get<long long>();
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                throw std::runtime_error("value of \"" + it.key() + "\" is out of range");
            values_[it.key()] = static_cast<int>(v);
        }
        return;
    } catch (const StorageError& e) {
        reason = e.reason();
    } catch (const std::exception& e) {
        reason = e.what();
    }
    values_.clear();
    Log::error("prefs file {} cannot be read ({}); moved aside as prefs.corrupt, starting with empty prefs",
               file_.string(), reason);
    atomic_file::quarantine(file_);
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
