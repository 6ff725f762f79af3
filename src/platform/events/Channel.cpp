/*
 * Keeps the one list of live channels and the sweeps over it. A channel enters the list when
 * constructed and leaves it when destroyed. The mutex guards the list, not the channels'
 * callbacks: a sweep copies the pointers under the lock, so a channel has to outlive any sweep
 * that copied it.
 */
#include "platform/events/Channel.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"

namespace eng {
namespace {
struct Registry {
    std::mutex mutex;
    std::vector<ChannelBase*> channels;
    std::vector<ChannelBase*> walking;  // leaveAllOwnedBy's copy, kept between calls
};
Registry& registry() {
    static Registry* r = new Registry();  // outlives every static channel
    return *r;
}
}  // namespace

ChannelBase::ChannelBase() {
    ChannelRegistry::add(this);
}
ChannelBase::~ChannelBase() {
    ChannelRegistry::remove(this);
}

void ChannelBase::reportFailure(std::string_view key, const std::exception* ex) {
    if (ex)
        Log::error("channel callback '{}' failed: {}", key, ex->what());
    else
        Log::error("channel callback '{}' failed", key);
}

void ChannelRegistry::add(ChannelBase* c) {
    std::lock_guard lock(registry().mutex);
    registry().channels.push_back(c);
}

void ChannelRegistry::remove(ChannelBase* c) {
    std::lock_guard lock(registry().mutex);
    auto& v = registry().channels;
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

void ChannelRegistry::clearAll() {
    std::vector<ChannelBase*> copy;
    {
        std::lock_guard lock(registry().mutex);
        copy = registry().channels;
    }
    // Runs unlocked because clear() destroys callbacks and what they captured; code run there may
    // construct a channel, which locks the same non-recursive mutex.
    for (auto* c : copy)
        c->clear();
}

void ChannelRegistry::leaveAllOwnedBy(std::span<const Trackable* const> owners) {
    if (owners.empty()) return;
    // Walked from a copy (kept for the next call), outside the lock.
    std::vector<ChannelBase*> copy;
    {
        std::lock_guard lock(registry().mutex);
        // Taking the spare buffer out leaves `walking` empty, so a nested call fills a buffer of
        // its own instead of overwriting this one.
        copy.swap(registry().walking);
        copy.assign(registry().channels.begin(), registry().channels.end());
    }
    for (auto* c : copy)
        c->leaveAll(owners);
    std::lock_guard lock(registry().mutex);
    // A nested call may have stored a buffer already; the larger one is kept.
    if (registry().walking.capacity() < copy.capacity()) registry().walking.swap(copy);
}

std::size_t ChannelRegistry::count() {
    std::lock_guard lock(registry().mutex);
    return registry().channels.size();
}

}  // namespace eng
