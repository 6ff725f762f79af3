#pragma once
// DenseList<T>: the members of a per-frame pass, in the order they joined, walked without
// touching anything else. Each member carries a DenseList::Slot (its place, and which list it is
// in), so joining and leaving cost O(1): a leave empties the member's place, and the list closes
// the gaps after the walk in progress (or at once when none is). Members that join during a
// walk are visited from the next walk on.
//
//     struct Animator { DenseList<Animator>::Slot slot; ... };
//     DenseList<Animator> list{&Animator::slot};
#include <cstddef>
#include <vector>

namespace eng {

template <class T>
class DenseList {
public:
    struct Slot {
        DenseList* list = nullptr;  // the list the member is in, or none
        std::size_t index = 0;
    };

    explicit DenseList(Slot T::*slot) : slot_(slot) {}
    DenseList(const DenseList&) = delete;
    DenseList& operator=(const DenseList&) = delete;
    ~DenseList() { clear(); }

    bool contains(const T& t) const { return (t.*slot_).list == this; }
    std::size_t size() const { return live_; }

    // Adding a member again, or removing one that is not in the list, does nothing.
    void add(T& t) {
        Slot& s = t.*slot_;
        if (s.list) return;
        s.list = this;
        s.index = items_.size();
        items_.push_back(&t);
        ++live_;
    }
    void remove(T& t) {
        Slot& s = t.*slot_;
        if (s.list != this) return;
        items_[s.index] = nullptr;
        s.list = nullptr;
        --live_;
        gaps_ = true;
        if (!walking_) compact();
    }

    template <class F>
    void walk(F&& f) {
        walking_ = true;
        const std::size_t n = items_.size();  // members that join now wait for the next walk
        for (std::size_t i = 0; i < n; ++i)
            if (T* t = items_[i]) f(*t);
        walking_ = false;
        if (gaps_) compact();
    }

    // Forgets every member (they read as in no list).
    void clear() {
        for (T* t : items_)
            if (t) (t->*slot_).list = nullptr;
        items_.clear();
        live_ = 0;
        gaps_ = false;
    }

private:
    void compact() {
        std::size_t out = 0;
        for (T* t : items_) {
            if (!t) continue;
            (t->*slot_).index = out;
            items_[out++] = t;
        }
        items_.resize(out);
        gaps_ = false;
    }

    Slot T::*slot_;
    std::vector<T*> items_;
    std::size_t live_ = 0;
    bool walking_ = false;
    bool gaps_ = false;
};

}  // namespace eng
