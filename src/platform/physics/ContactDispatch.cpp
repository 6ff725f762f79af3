// Contact bookkeeping: which pairs of colliders touch, and the enter/stay/exit notifications
// that follow from comparing one step with the last.
#include <algorithm>
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactNotifier.h"
#include "platform/physics/detail/PhysicsInternals.h"
#include "platform/scene/GameObject.h"

namespace eng::detail {
namespace {

Collision makeCollision(Collider& self, Collider& other, const ContactData& d, bool selfIsA,
                        bool withContacts) {
    Collision c;
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.rigidbody = other.attachedRigidbody();
    c.thisCollider = &self;
    if (withContacts) {
        c.contacts = d.points;
        if (!selfIsA)
            for (ContactPoint& p : c.contacts)
                p.normal = -p.normal;
    }
    c.relativeVelocity = selfIsA ? d.velocityA - d.velocityB : d.velocityB - d.velocityA;
    c.impulse = selfIsA ? d.impulseOnA : -d.impulseOnA;
    return c;
}

void notifyCollision(Collider& self, Collider& other, ContactPhase phase, const ContactData& d,
                     bool selfIsA) {
    Collision c = makeCollision(self, other, d, selfIsA, phase != ContactPhase::Exit);
    ContactNotifier::collision(self.gameObject(), phase, c);
}

void notify(Collider& self, Collider& other, PairKind kind, ContactPhase phase, const ContactData& d,
            bool selfIsA) {
    if (kind == PairKind::Trigger)
        ContactNotifier::trigger(self.gameObject(), phase, other);
    else
        notifyCollision(self, other, phase, d, selfIsA);
}

bool keyBefore(const ContactEntry& e, const PairKey& k) {
    return e.key < k;
}

}  // namespace

template <class F>
void WorldImpl::notifying(F&& f) {
    ++notifyDepth_;
    f();
    --notifyDepth_;
    if (notifyDepth_ > 0) return;
    while (!pendingExits_.empty()) {
        std::vector<ContactEntry>& list = delivering_.acquire();
        list.swap(pendingExits_);  // exits ended while these are told go to the spare list
        for (const ContactEntry& e : list)
            deliverExit(e);
        delivering_.release(list);
    }
}

void WorldImpl::collectAndDispatch() {
    gatherTouchingPairs();
    diffWithKnownContacts();
    // Callbacks may disable, destroy or create colliders at any point below, so every event
    // checks the current bookkeeping before it is delivered.
    deliverExits();
    deliverEnters();
    deliverStays();
    stats.contactPairs = static_cast<int>(contacts.size());
}

void WorldImpl::reserveContactScratch(std::size_t pairs) {
    contacts.reserve(pairs);
    found_.reserve(pairs);
    order_.reserve(pairs);
    exits_.reserve(pairs);
    enters_.reserve(pairs);
}

FoundPair& WorldImpl::foundSlot(const PairKey& key, bool& fresh) {
    // Points of one pair come together (one manifold per pair of Bullet objects), so the last
    // slot is the likely match; compound children may split a pair over manifolds.
    for (std::size_t i = foundCount_; i-- > 0;) {
        if (found_[i].key == key) {
            fresh = false;
            return found_[i];
        }
        if (foundCount_ - i > 4) break;
    }
    if (foundCount_ == found_.size()) found_.emplace_back();
    FoundPair& f = found_[foundCount_++];
    f.key = key;
    f.data.points.clear();
    f.data.impulseOnA = Vec3(0.0f);
    fresh = true;
    return f;
}

void WorldImpl::gatherTouchingPairs() {
    foundCount_ = 0;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        // Bullet left this manifold as the last step that looked at it found it, and so did the
        // diff: its pair, if it touched then, is a known contact that goes on (see the diff).
        if (dispatcher->rests(*o0) && dispatcher->rests(*o1)) continue;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            ColliderState* s0 = resolve(o0, cp.m_index0);
            ColliderState* s1 = resolve(o1, cp.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            PairKind kind;
            if (!classify(*s0, *s1, kind)) continue;
            const float limit = kind == PairKind::Trigger ? 0.0f : kContactOffset;
            if (cp.getDistance() > limit) continue;
            const bool swapped = s1->id < s0->id;
            ColliderState* sa = swapped ? s1 : s0;
            ColliderState* sb = swapped ? s0 : s1;
            bool fresh = false;
            FoundPair& f = foundSlot(PairKey{sa->id, sb->id}, fresh);
            if (fresh) {
                f.a = Ref<Collider>(sa->collider);
                f.b = Ref<Collider>(sb->collider);
                f.kind = kind;
                f.data.velocityA = velocityOf(*sa);
                f.data.velocityB = velocityOf(*sb);
            }
            if (kind == PairKind::Trigger) continue;  // triggers carry no contact details
            // Bullet's normal sits on the manifold's second object and points at the first.
            Vec3 towardA = toVec(cp.m_normalWorldOnB);
            if (swapped) towardA = -towardA;
            Vec3 point = toVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
            f.data.points.push_back(ContactPoint{point, towardA, cp.getDistance()});
            f.data.impulseOnA += towardA * cp.getAppliedImpulse();
        }
    }
    // Sorted through a list of keys (the found pairs themselves stay put). Rare split pairs (a
    // pair's points in two manifolds far apart) are merged, in manifold order.
    order_.clear();
    for (std::size_t i = 0; i < foundCount_; ++i)
        order_.push_back(FoundOrder{found_[i].key, i});
    std::sort(order_.begin(), order_.end(), [](const FoundOrder& x, const FoundOrder& y) {
        return x.key != y.key ? x.key < y.key : x.index < y.index;
    });
    std::size_t out = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (out > 0 && order_[out - 1].key == order_[i].key) {
            ContactData& into = found_[order_[out - 1].index].data;
            const ContactData& from = found_[order_[i].index].data;
            into.points.insert(into.points.end(), from.points.begin(), from.points.end());
            into.impulseOnA += from.impulseOnA;
            continue;
        }
        order_[out++] = order_[i];
    }
    order_.resize(out);
}

std::size_t WorldImpl::findContact(const PairKey& key, std::size_t hint) const {
    if (hint < contacts.size() && contacts[hint].key == key) return hint;
    auto it = std::lower_bound(contacts.begin(), contacts.end(), key, keyBefore);
    return it != contacts.end() && it->key == key ? static_cast<std::size_t>(it - contacts.begin())
                                                  : kNotFound;
}

void WorldImpl::eraseContact(std::size_t index) {
    contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(index));
    ++contactsChanges_;
}

void WorldImpl::diffWithKnownContacts() {
    // Both lists are sorted by pair, so one walk yields every group in creation order. A known
    // pair Bullet did not look at (two colliders at rest, see gatherTouchingPairs) is not among
    // the found ones and goes on as it was: such a pair is always a trigger pair (a solid
    // collider with an object of its own belongs to no simulated body), which carries no data.
    exits_.clear();
    enters_.clear();
    const std::int64_t step = stats.steps;
    std::size_t ci = 0;
    std::size_t oi = 0;
    while (ci < contacts.size() || oi < order_.size()) {
        ContactEntry* c = ci < contacts.size() ? &contacts[ci] : nullptr;
        const std::size_t fi = oi < order_.size() ? order_[oi].index : kNotFound;
        const FoundPair* f = fi != kNotFound ? &found_[fi] : nullptr;
        if (c && (!f || c->key < f->key)) {
            if (dispatcher->rests(*c->sa) && dispatcher->rests(*c->sb)) {
                c->stayStep = step;
                c->found = kNotFound;
            } else {
                exits_.push_back({c->key, c->kind});
            }
            ++ci;
        } else if (!c || f->key < c->key) {
            enters_.push_back(fi);
            ++oi;
        } else {
            if (c->kind == f->kind) {
                c->stayStep = step;
                c->found = fi;
            } else {
                // A collider turned into a trigger (or back): the old kind of contact ends.
                exits_.push_back({c->key, c->kind});
                enters_.push_back(fi);
            }
            ++ci;
            ++oi;
        }
    }
}

void WorldImpl::deliverExits() {
    for (const ContactEvent& e : exits_) {
        const std::size_t i = findContact(e.key);
        if (i == kNotFound || contacts[i].kind != e.kind) continue;
        ContactEntry entry = std::move(contacts[i]);
        eraseContact(i);
        --entry.sa->contacts;
        --entry.sb->contacts;
        deliverExit(entry);
    }
}

void WorldImpl::deliverEnters() {
    for (const std::size_t fi : enters_) {
        const FoundPair& f = found_[fi];
        Collider* a = f.a.get();
        Collider* b = f.b.get();
        if (!a || !b || !a->state_ || !b->state_) continue;
        auto at = std::lower_bound(contacts.begin(), contacts.end(), f.key, keyBefore);
        if (at != contacts.end() && at->key == f.key) continue;
        const auto i = static_cast<std::size_t>(at - contacts.begin());
        ContactEntry& entry = *contacts.emplace(at);
        ++contactsChanges_;
        entry.key = f.key;
        entry.a = f.a;
        entry.b = f.b;
        entry.sa = a->state_;
        entry.sb = b->state_;
        entry.kind = f.kind;
        entry.data = f.data;
        ++entry.sa->contacts;
        ++entry.sb->contacts;
        deliverSide(f.key, i, ContactPhase::Enter, true);
        deliverSide(f.key, i, ContactPhase::Enter, false);
    }
}

void WorldImpl::deliverStays() {
    // Walks the contacts in place; a callback that ends contacts (switching a collider off)
    // moves the entries, and the walk then picks up after the pair it was at.
    const std::int64_t step = stats.steps;
    std::size_t i = 0;
    while (i < contacts.size()) {
        ContactEntry& c = contacts[i];
        if (c.stayStep != step) {
            ++i;
            continue;
        }
        if (c.found != kNotFound) {
            // Copied into the kept buffer: no allocation once it has grown to the pair's size.
            const ContactData& d = found_[c.found].data;
            c.data.points.assign(d.points.begin(), d.points.end());
            c.data.impulseOnA = d.impulseOnA;
            c.data.velocityA = d.velocityA;
            c.data.velocityB = d.velocityB;
        }
        const PairKey key = c.key;
        const std::uint64_t changes = contactsChanges_;
        // Most resting pairs have nobody to tell: skip them before any bookkeeping. The second
        // side is asked after the first has heard (its callback may give it a listener).
        if (mayHearStay(c, true)) deliverSide(key, i, ContactPhase::Stay, true);
        const std::size_t at = contactsChanges_ == changes ? i : findContact(key, i);
        if (at != kNotFound && mayHearStay(contacts[at], false))
            deliverSide(key, at, ContactPhase::Stay, false);
        if (contactsChanges_ == changes) {
            ++i;
            continue;
        }
        i = static_cast<std::size_t>(
            std::upper_bound(contacts.begin(), contacts.end(), key,
                             [](const PairKey& k, const ContactEntry& e) { return k < e.key; }) -
            contacts.begin());
    }
}

bool WorldImpl::mayHearStay(const ContactEntry& e, bool sideA) {
    // The collider behind a side is alive while its entry is (its contacts end as it leaves).
    const ColliderState& s = *(sideA ? e.sa : e.sb);
    return (sideA ? e.enteredA : e.enteredB) &&
           ContactNotifier::mayHear(*s.owner, ContactPhase::Stay, e.kind == PairKind::Trigger);
}

void WorldImpl::deliverSide(const PairKey& key, std::size_t hint, ContactPhase phase, bool sideA) {
    const std::size_t i = findContact(key, hint);
    if (i == kNotFound) return;  // ended by an earlier callback
    ContactEntry& entry = contacts[i];
    bool& entered = sideA ? entry.enteredA : entry.enteredB;
    if (phase == ContactPhase::Enter)
        entered = true;  // before the call: an exit caused by this very callback must reach it
    else if (!entered)
        return;
    Collider* self = sideA ? entry.a.get() : entry.b.get();
    Collider* other = sideA ? entry.b.get() : entry.a.get();
    if (!self || !other) return;
    if (entry.kind == PairKind::Trigger) {
        notifying([&] { ContactNotifier::trigger(self->gameObject(), phase, *other); });
        return;
    }
    const ContactData data = entry.data;  // the entry may be erased by the callbacks
    notifying([&] { notifyCollision(*self, *other, phase, data, sideA); });
}

void WorldImpl::deliverExit(const ContactEntry& entry) {
    notifying([&] {
        if (entry.enteredA)
            if (Collider* a = entry.a.get(); a && entry.b.get())
                notify(*a, *entry.b.get(), entry.kind, ContactPhase::Exit, entry.data, true);
        if (entry.enteredB)
            if (Collider* b = entry.b.get(); b && entry.a.get())
                notify(*b, *entry.a.get(), entry.kind, ContactPhase::Exit, entry.data, false);
    });
}

void WorldImpl::endContactsOf(ColliderState& s) {
    if (s.contacts == 0) return;
    // A call made while this one delivers (a callback switching a collider off) gets its own list.
    std::vector<ContactEntry>& ended = ended_.acquire();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        ContactEntry& e = contacts[i];
        if (e.key.a != s.id && e.key.b != s.id) {
            if (kept != i) contacts[kept] = std::move(e);
            ++kept;
            continue;
        }
        --(e.sa == &s ? e.sb : e.sa)->contacts;
        ended.push_back(std::move(e));
    }
    contacts.erase(contacts.begin() + static_cast<std::ptrdiff_t>(kept), contacts.end());
    ++contactsChanges_;
    s.contacts = 0;
    stats.contactPairs = static_cast<int>(contacts.size());
    if (!shuttingDown) {
        if (notifyDepth_ > 0) {
            for (ContactEntry& e : ended)
                pendingExits_.push_back(std::move(e));
        } else {
            for (const ContactEntry& e : ended)
                deliverExit(e);
        }
    }
    ended_.release(ended);
}

}  // namespace eng::detail
