#pragma once
// Channel<Args...>: a multicast list of callbacks, each joined with an owner and an operation
// key. Raising calls every callback in joining order over a snapshot, so joining or leaving
// during a raise affects the next raise. Callbacks whose owner has been destroyed are skipped
// and dropped: this is how channels that outlive a scene never call into dead objects.
// Every channel is listed in one registry so tests can empty all of them between cases.
#include <algorithm>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"

namespace eng {

class ChannelBase {
public:
    ChannelBase();
    virtual ~ChannelBase();
    ChannelBase(const ChannelBase&) = delete;
    ChannelBase& operator=(const ChannelBase&) = delete;

    virtual void clear() = 0;
    // Drops every callback joined by one of these owners.
    // owners: sorted.
    virtual void leaveAll(std::span<const Trackable* const> owners) = 0;
    // Callbacks whose owner is alive (or that have no owner).
    virtual std::size_t size() const = 0;
    bool empty() const { return size() == 0; }

protected:
    static void reportFailure(std::string_view key, const std::exception* ex);
};

class ChannelRegistry {
public:
    static void clearAll();
    // Every channel drops the callbacks of these owners (an object going back to a pool);
    // `owners` sorted.
    static void leaveAllOwnedBy(std::span<const Trackable* const> owners);
    static std::size_t count();

private:
    friend class ChannelBase;
    static void add(ChannelBase* c);
    static void remove(ChannelBase* c);
};

template <class... Args>
class Channel final : public ChannelBase {
public:
    using Fn = std::function<void(Args...)>;

    Channel() : entries_(std::make_shared<List>()) {}

    // owner may be null for a callback that lives as long as the channel.
    void join(const Trackable* owner, std::string key, Fn fn) {
        Entry e;
        e.owner = owner;
        if (owner) e.token = owner->lifeToken();
        e.key = std::move(key);
        e.fn = std::move(fn);
        writable().push_back(std::move(e));
    }
    void join(const Trackable& owner, std::string key, Fn fn) { join(&owner, std::move(key), std::move(fn)); }

    // Removes the most recently joined callback of this owner and key, if any.
    void leave(const Trackable* owner, std::string_view key) {
        const List& cur = *entries_;
        for (std::size_t i = cur.size(); i-- > 0;) {
            if (cur[i].owner == owner && cur[i].key == key && cur[i].alive()) {
                List& w = writable();
                w.erase(w.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void leave(const Trackable& owner, std::string_view key) { leave(&owner, key); }

    bool contains(const Trackable* owner, std::string_view key) const {
        for (auto& e : *entries_)
            if (e.owner == owner && e.key == key && e.alive()) return true;
        return false;
    }

    void raise(Args... args) {
        std::shared_ptr<const List> snapshot = entries_;
        bool sawDead = false;
        for (const Entry& e : *snapshot) {
            if (!e.alive()) {
                sawDead = true;
                continue;
            }
            try {
                e.fn(args...);
            } catch (const std::exception& ex) {
                reportFailure(e.key, &ex);
            } catch (...) {
                reportFailure(e.key, nullptr);
            }
        }
        if (sawDead) {
            List& w = writable();
            std::erase_if(w, [](const Entry& e) { return !e.alive(); });
        }
    }
    void operator()(Args... args) { raise(args...); }

    void clear() override { entries_ = std::make_shared<List>(); }

    void leaveAll(std::span<const Trackable* const> owners) override {
        auto owned = [&](const Entry& e) {
            return e.owner && std::binary_search(owners.begin(), owners.end(), e.owner);
        };
        if (std::none_of(entries_->begin(), entries_->end(), owned)) return;
        std::erase_if(writable(), owned);
    }

    std::size_t size() const override {
        std::size_t n = 0;
        for (auto& e : *entries_)
            if (e.alive()) ++n;
        return n;
    }

private:
    struct Entry {
        const Trackable* owner = nullptr;
        std::shared_ptr<LifeToken> token;
        std::string key;
        Fn fn;
        bool alive() const { return !owner || (token && token->alive()); }
    };
    using List = std::vector<Entry>;

    // Copy on write: a raise in progress keeps its own snapshot.
    List& writable() {
        if (entries_.use_count() > 1) entries_ = std::make_shared<List>(*entries_);
        return *entries_;
    }

    std::shared_ptr<List> entries_;
};

}  // namespace eng
