#pragma once
// Prefs: integer values by string key; a missing key reads as 0 (or the default given).
// Held in memory and persisted to "<app folder>/prefs" by atomic replace: the engine flushes
// the store at the end of a frame when it changed, on pause and on quit.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class PrefsStore {
public:
    // An empty path keeps the store in memory only.
    explicit PrefsStore(std::filesystem::path file = {});

    // Reads the file. A missing file is a first run. A value that is not a 32-bit integer is
    // dropped with one log line and the others are kept (a copy of the file is set aside as
    // "prefs.corrupt", ".corrupt.1", ... and the file is rewritten clean at the next flush); a
    // file that cannot be read at all is moved aside and the store starts empty.
    void load();

    int get(std::string_view key, int defaultValue = 0) const;
    void set(std::string_view key, int value);
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void clear();
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    bool dirty() const { return dirty_; }
    // Writes now. On failure the values stay in memory, the store stays dirty, and the
    // failure is logged once per run of failures; returns false.
    bool flush();
    // End of frame: writes when dirty. After a failure it waits a while before trying again.
    void flushIfDirty();

    const std::filesystem::path& file() const { return file_; }

    // The store the static Prefs functions act on.
    void activate();
    // When this store is the active one, the static functions fall back to an empty in-memory
    // store again.
    void deactivate();
    static PrefsStore* active();

private:
    void setAsideUnreadable(const std::string& reason);

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;
    int failures_ = 0;
    int retryIn_ = 0;
};

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    static void save();
};

}  // namespace eng
