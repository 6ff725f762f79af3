#pragma once
// RefSnapshot<T>: a list of Refs taken before a walk whose callbacks may change what is being
// walked (components added, objects switched off or destroyed). Snapshots share one stack per
// type, kept for its memory: a snapshot taken inside another one's walk sits above it and is
// gone before that walk goes on, so walking never allocates once the stack has grown.
#include <cstddef>
#include <vector>

#include "platform/scene/Ref.h"

namespace eng {

template <class T>
class RefSnapshot {
public:
    RefSnapshot() : stack_(storage()), base_(stack_.size()) {}
    ~RefSnapshot() { stack_.resize(base_); }
    RefSnapshot(const RefSnapshot&) = delete;
    RefSnapshot& operator=(const RefSnapshot&) = delete;

    void add(T* p) { stack_.emplace_back(p); }
    std::size_t size() const { return stack_.size() - base_; }
    // The entry, or null once its target is gone.
    T* operator[](std::size_t i) const { return stack_[base_ + i].get(); }

private:
    static std::vector<Ref<T>>& storage() {
        static std::vector<Ref<T>> stack;
        return stack;
    }
    std::vector<Ref<T>>& stack_;
    std::size_t base_;
};

}  // namespace eng
