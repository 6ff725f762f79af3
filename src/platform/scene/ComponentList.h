#pragma once
// ComponentList: a dense list of components in creation order, kept up to date as components
// join and leave it, so a per-frame pass walks only the components it concerns (the world's
// update, late-update and GUI passes; the renderers, cameras, lights and UI graphics that are
// active and enabled) instead of every component that exists.
//
// Joining and leaving are cheap: a leave empties the entry where it stands, a join waits in a
// side list, and both are folded in when the next walk begins (one linear merge, over memory
// the list keeps). While a walk runs, a component that leaves is skipped, and one that joins
// is visited in its creation-order place when that place is still ahead of the walk; joining
// behind the walk, it waits for the next walk. That is exactly what one walk over every
// component in creation order, testing each as it comes, would do.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace eng {

class Component;

class ComponentList {
public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    // The caller keeps track of membership: add only what is not in the list. Removing what
    // is not in it does nothing.
    void add(Component& c);
    void remove(Component& c);
    bool contains(const Component& c) const;

    // Components in the list (those that joined since the last walk included).
    std::size_t size() const { return live_; }
    bool empty() const { return live_ == 0; }

    // Visits every component in creation order (see above for changes during the walk). A walk
    // started from inside another walk of the same list sees the list as it stands, without
    // folding anything in.
    template <class F>
    void walk(F&& f) {
        if (walking_) {
            nestedWalk(f);
            return;
        }
        settle();
        walking_ = true;
        const std::size_t n = items_.size();
        for (std::size_t i = 0; i < n; ++i) {
            cursor_ = items_[i].seq;
            if (!joinedInWalk_.empty()) visitJoinersBefore(cursor_, f);
            if (Component* c = items_[i].c) f(*c);
        }
        cursor_ = kEnd;
        if (!joinedInWalk_.empty()) visitJoinersBefore(kEnd, f);
        walking_ = false;
        endWalk();
    }

    // The first component in creation order for which pred holds, or null. It changes
    // nothing, so it may be asked at any time.
    template <class P>
    Component* findFirst(P&& pred) const {
        const Slot* best = nullptr;
        for (const Slot& s : items_)
            if (s.c && pred(*s.c)) {
                best = &s;
                break;
            }
        for (const std::vector<Slot>* v : {&joined_, &joinedInWalk_})
            for (const Slot& s : *v)
                if (s.c && (!best || s.seq < best->seq) && pred(*s.c)) best = &s;
        return best ? best->c : nullptr;
    }

    // Drops every entry (the components keep their flags; use when they are going away).
    void clear();

private:
    struct Slot {
        std::uint64_t seq = 0;
        Component* c = nullptr;
        bool due = false;  // joined during a walk, ahead of it: visit in this walk
    };
    static constexpr std::uint64_t kEnd = std::numeric_limits<std::uint64_t>::max();

    template <class F>
    void visitJoinersBefore(std::uint64_t seq, F& f) {
        // In creation order: joinedInWalk_ is kept sorted.
        // An entry inserted while we visit lands before this index only when it is behind the
        // walk (not due), so walking by index visits every due entry once.
        for (std::size_t j = 0; j < joinedInWalk_.size(); ++j) {
            Slot& s = joinedInWalk_[j];
            if (s.seq >= seq) break;
            if (!s.due || !s.c) continue;
            s.due = false;
            cursor_ = s.seq;  // what this one enables is ahead of the walk when it comes later
            f(*s.c);
        }
        cursor_ = seq;
    }
    template <class F>
    void nestedWalk(F& f) {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (Component* c = items_[i].c) f(*c);
    }
    void settle();
    void endWalk();
    static Slot* find(std::vector<Slot>& v, std::uint64_t seq);

    std::vector<Slot> items_;         // sorted by creation order; left entries have c == null
    std::vector<Slot> joined_;        // joined since the last walk; sorted unless joinedUnsorted_
    std::vector<Slot> joinedInWalk_;  // joined during the running walk, sorted
    std::vector<Slot> scratch_;       // merge buffer, kept for its memory
    std::size_t holes_ = 0;
    std::size_t live_ = 0;
    std::uint64_t cursor_ = 0;
    bool walking_ = false;
    bool joinedUnsorted_ = false;
};

}  // namespace eng
