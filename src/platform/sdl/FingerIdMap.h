#pragma once
// FingerIdMap: turns the platform's 64-bit touch finger ids into the small pointer ids the
// input layer uses (1 and up; 0 is the mouse). A finger keeps its id while it touches; a
// lifted finger's id is free again, and a new finger takes the lowest free one, so two-finger
// play stays on ids 1 and 2 however long the session runs.
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

class FingerIdMap {
public:
    // The id for a finger going down (a finger already down keeps its id).
    int press(std::int64_t device, std::int64_t finger);
    // The id of a finger that is down, or nothing for one never seen going down.
    std::optional<int> find(std::int64_t device, std::int64_t finger) const;
    // Frees the finger's id and returns it; nothing for an unknown finger.
    std::optional<int> release(std::int64_t device, std::int64_t finger);
    // Every finger at once (focus lost); returns the ids that were down.
    std::vector<int> releaseAll();
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    std::vector<Entry> entries_;
};

}  // namespace eng
