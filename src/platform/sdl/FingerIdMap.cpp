/*
 * Keeps one entry per finger that is down in an unsorted list and searches it linearly, so the ids
 * in use are exactly those stored there.
 */
#include "platform/sdl/FingerIdMap.h"

#include <algorithm>

namespace eng {

int FingerIdMap::press(std::int64_t device, std::int64_t finger) {
    if (auto id = find(device, finger)) return *id;
    // Tries 1, 2, 3 and so on until no entry holds the number: with ids 1 and 3 taken, the new
    // finger gets 2.
    int id = 1;
    while (std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }))
        ++id;
    entries_.push_back(Entry{device, finger, id});
    return id;
}

std::optional<int> FingerIdMap::find(std::int64_t device, std::int64_t finger) const {
    for (const Entry& e : entries_)
        if (e.device == device && e.finger == finger) return e.id;
    return std::nullopt;
}

std::optional<int> FingerIdMap::release(std::int64_t device, std::int64_t finger) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->device == device && it->finger == finger) {
            int id = it->id;
            entries_.erase(it);
            return id;
        }
    return std::nullopt;
}

std::vector<int> FingerIdMap::releaseAll() {
    std::vector<int> ids;
    for (const Entry& e : entries_)
        ids.push_back(e.id);
    entries_.clear();
    return ids;
}

}  // namespace eng
