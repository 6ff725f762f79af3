#include "platform/events/Channel.h"

#include <algorithm>
#include <mutex>

#include "platform/base/Log.h"

namespace eng {
namespace {
struct Registry {
    std::mutex mutex;
    std::vector<ChannelBase*> channels;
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
    for (auto* c : copy)
        c->clear();
}

void ChannelRegistry::leaveAllOwnedBy(const std::unordered_set<const Trackable*>& owners) {
    if (owners.empty()) return;
    std::vector<ChannelBase*> copy;
    {
        std::lock_guard lock(registry().mutex);
        copy = registry().channels;
    }
    for (auto* c : copy)
        c->leaveAll(owners);
}

std::size_t ChannelRegistry::count() {
    std::lock_guard lock(registry().mutex);
    return registry().channels.size();
}

}  // namespace eng
