#pragma once
// A scene-bound event list: (target, operation) pairs set up by the scene and invoked in order.
// An entry is either a named operation on a target component or a plain callback.
#include <functional>
#include <string>
#include <vector>

#include "core/GameObjects.h"

namespace game {

class SceneEventList {
public:
    void add(Component* target, std::string operation) {
        entries_.push_back({Ref<Component>(target), std::move(operation), {}});
    }
    void add(std::function<void()> fn) { entries_.push_back({{}, {}, std::move(fn)}); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    void Invoke() const {
        for (const auto& e : entries_) {
            if (e.fn) {
                e.fn();
            } else if (Component* c = e.target.get()) {
                if (!c->callOperation(e.operation))
                    eng::Log::warn("{} on '{}' has no operation '{}'", c->typeName(), c->name(), e.operation);
            }
        }
    }

private:
    struct Entry {
        Ref<Component> target;
        std::string operation;
        std::function<void()> fn;
    };
    std::vector<Entry> entries_;
};

}  // namespace game
