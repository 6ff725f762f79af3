#include "platform/scene/ComponentList.h"

#include <algorithm>

#include "platform/scene/Component.h"

namespace eng {
namespace {
constexpr auto bySeq = [](const auto& a, const auto& b) { return a.seq < b.seq; };
// Below this many, an unsorted side list is searched as it is.
constexpr std::size_t kLinearSearch = 32;
}  // namespace

ComponentList::Slot* ComponentList::find(std::vector<Slot>& v, std::uint64_t seq) {
    auto it =
        std::lower_bound(v.begin(), v.end(), seq, [](const Slot& s, std::uint64_t q) { return s.seq < q; });
    return (it != v.end() && it->seq == seq) ? &*it : nullptr;
}

void ComponentList::add(Component& c) {
    const std::uint64_t seq = c.seq_;
    ++live_;
    if (walking_) {
        // Sorted insert: few components join during a walk.
        Slot s{seq, &c, seq > cursor_};
        auto it = std::upper_bound(joinedInWalk_.begin(), joinedInWalk_.end(), s, bySeq);
        joinedInWalk_.insert(it, s);
        return;
    }
    if (joined_.size() < kLinearSearch) {
        if (!joined_.empty() && joined_.back().seq > seq) joinedUnsorted_ = true;
        joined_.push_back(Slot{seq, &c, false});
    } else {
        // A long side list is kept sorted as it grows, so a leave finds its entry by halving
        // instead of sorting the list again each time (pooled objects join in any order).
        if (joinedUnsorted_) {
            std::sort(joined_.begin(), joined_.end(), bySeq);
            joinedUnsorted_ = false;
        }
        const Slot slot{seq, &c, false};
        joined_.insert(std::upper_bound(joined_.begin(), joined_.end(), slot, bySeq), slot);
    }
    // A list nobody walks for a while (the renderers of a run that draws nothing) folds its
    // changes in now and then, so its side list stays short.
    if (joined_.size() > kLinearSearch && joined_.size() > items_.size() / 2) settle();
}

void ComponentList::remove(Component& c) {
    const std::uint64_t seq = c.seq_;
    Slot* s = find(items_, seq);
    if (s && s->c == &c) {
        s->c = nullptr;
        ++holes_;
        --live_;
        if (!walking_ && holes_ > kLinearSearch && holes_ > items_.size() / 2) settle();
        return;
    }
    if (joinedUnsorted_ && joined_.size() <= kLinearSearch) {
        for (Slot& j : joined_)
            if (j.c == &c) {
                j.c = nullptr;
                --live_;
                return;
            }
    }
    if (joinedUnsorted_) {
        std::sort(joined_.begin(), joined_.end(), bySeq);
        joinedUnsorted_ = false;
    }
    for (std::vector<Slot>* v : {&joined_, &joinedInWalk_}) {
        s = find(*v, seq);
        // A component that left and joined again in one walk has two entries; only one is live.
        while (s && s < v->data() + v->size() && s->seq == seq && s->c != &c)
            ++s;
        if (s && s < v->data() + v->size() && s->seq == seq && s->c == &c) {
            s->c = nullptr;
            --live_;
            return;
        }
    }
}

bool ComponentList::contains(const Component& c) const {
    for (const std::vector<Slot>* v : {&items_, &joined_, &joinedInWalk_})
        for (const Slot& s : *v)
            if (s.c == &c) return true;
    return false;
}

void ComponentList::settle() {
    if (joined_.empty() && holes_ == 0) return;
    if (joinedUnsorted_) {
        std::sort(joined_.begin(), joined_.end(), bySeq);
        joinedUnsorted_ = false;
    }
    scratch_.clear();
    if (scratch_.capacity() < items_.size() + joined_.size())
        scratch_.reserve(items_.size() + joined_.size());
    auto a = items_.begin(), ae = items_.end();
    auto b = joined_.begin(), be = joined_.end();
    while (a != ae || b != be) {
        if (a != ae && !a->c) {
            ++a;
            continue;
        }
        if (b != be && !b->c) {
            ++b;
            continue;
        }
        if (b == be || (a != ae && a->seq < b->seq))
            scratch_.push_back(Slot{a->seq, a->c, false}), ++a;
        else
            scratch_.push_back(Slot{b->seq, b->c, false}), ++b;
    }
    items_.swap(scratch_);
    joined_.clear();
    holes_ = 0;
}

void ComponentList::endWalk() {
    // Joined during the walk: they take their places at the next walk.
    for (const Slot& s : joinedInWalk_)
        if (s.c) joined_.push_back(Slot{s.seq, s.c, false});
    joinedInWalk_.clear();
}

void ComponentList::clear() {
    items_.clear();
    joined_.clear();
    joinedInWalk_.clear();
    holes_ = 0;
    live_ = 0;
    joinedUnsorted_ = false;
}

}  // namespace eng
