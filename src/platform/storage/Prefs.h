#pragma once
// Prefs: integer values by string key; a missing key reads as 0 (or the default given). Held in
// memory; the save store (SaveStore.h) keeps them on disk, in the same snapshot as the saved
// records, as the text of a prefs file:
//
//   {"format": "goblin-squash prefs", "version": 1, "values": {"Level": 2, ...}}
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PrefsStore {
public:
    enum class Loaded {
        Clean,       // every value read
        Repaired,    // values that are not 32-bit integers were dropped (one log line each)
        Unreadable,  // not a prefs file at all: the store is empty
    };

    // Reads a prefs file's bytes; `where` names them in log lines. Anything but Clean leaves the
    // store dirty, so the next save writes it clean (the caller keeps a copy of the bytes).
    Loaded load(const std::vector<std::uint8_t>& bytes, const std::string& where);
    // Why the last load found the bytes unreadable.
    const std::string& unreadableReason() const { return unreadable_; }
    // Appends the prefs file's text; with a buffer that has the room it allocates nothing.
    void encode(std::vector<std::uint8_t>& out) const;

    int get(std::string_view key, int defaultValue = 0) const;
    void set(std::string_view key, int value);
    bool has(std::string_view key) const;
    void remove(std::string_view key);
    void clear();
    const std::map<std::string, int, std::less<>>& values() const { return values_; }

    // Changed since the last snapshot took the values.
    bool dirty() const { return dirty_; }
    void markSaved() { dirty_ = false; }

    // The store the static Prefs functions act on.
    void activate();
    // When this store is the active one, the static functions fall back to an empty in-memory
    // store again.
    void deactivate();
    static PrefsStore* active();

private:
    std::map<std::string, int, std::less<>> values_;
    std::string unreadable_;
    bool dirty_ = false;
};

class Prefs {
public:
    static int getInt(std::string_view key, int defaultValue = 0);
    static void setInt(std::string_view key, int value);
    static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // Asks for a save at the end of this frame, however soon after the last one (a purchase, a
    // finished level: what must never be lost).
    static void save();
};

}  // namespace eng
