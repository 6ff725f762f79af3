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

void notify(Collider& self, Collider& other, PairKind kind, ContactPhase phase, const ContactData& d,
            bool selfIsA) {
    if (kind == PairKind::Trigger) {
        ContactNotifier::trigger(self.gameObject(), phase, other);
        return;
    }
    Collision c = makeCollision(self, other, d, selfIsA, phase != ContactPhase::Exit);
    ContactNotifier::collision(self.gameObject(), phase, c);
}

}  // namespace

template <class F>
void WorldImpl::notifying(F&& f) {
    ++notifyDepth_;
    f();
    --notifyDepth_;
    if (notifyDepth_ > 0) return;
    while (!pendingExits_.empty()) {
        std::vector<ContactEntry> list;
        list.swap(pendingExits_);
        for (const ContactEntry& e : list)
            deliverExit(e);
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
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int j = 0; j < m->getNumContacts(); ++j) {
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
    // Rare split pairs (a pair's points in two manifolds far apart) are merged after the sort.
    std::sort(found_.begin(), found_.begin() + static_cast<std::ptrdiff_t>(foundCount_),
              [](const FoundPair& x, const FoundPair& y) { return x.key < y.key; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < foundCount_; ++i) {
        if (out > 0 && found_[out - 1].key == found_[i].key) {
            ContactData& into = found_[out - 1].data;
            into.points.insert(into.points.end(), found_[i].data.points.begin(), found_[i].data.points.end());
            into.impulseOnA += found_[i].data.impulseOnA;
            continue;
        }
        if (out != i) std::swap(found_[out], found_[i]);
        ++out;
    }
    foundCount_ = out;
}

const FoundPair* WorldImpl::findFound(const PairKey& key) const {
    auto end = found_.begin() + static_cast<std::ptrdiff_t>(foundCount_);
    auto it = std::lower_bound(found_.begin(), end, key,
                               [](const FoundPair& f, const PairKey& k) { return f.key < k; });
    return it != end && it->key == key ? &*it : nullptr;
}

void WorldImpl::diffWithKnownContacts() {
    // Both lists are sorted by pair, so one walk yields every group in creation order.
    exits_.clear();
    enters_.clear();
    stays_.clear();
    auto ci = contacts.begin();
    std::size_t fi = 0;
    while (ci != contacts.end() || fi < foundCount_) {
        const FoundPair* f = fi < foundCount_ ? &found_[fi] : nullptr;
        if (!f || (ci != contacts.end() && ci->first < f->key)) {
            exits_.push_back({ci->first, ci->second.kind});
            ++ci;
        } else if (ci == contacts.end() || f->key < ci->first) {
            enters_.push_back({f->key, f->kind});
            ++fi;
        } else {
            if (ci->second.kind == f->kind) {
                stays_.push_back({ci->first, ci->second.kind});
            } else {
                // A collider turned into a trigger (or back): the old kind of contact ends.
                exits_.push_back({ci->first, ci->second.kind});
                enters_.push_back({f->key, f->kind});
            }
            ++ci;
            ++fi;
        }
    }
}

void WorldImpl::deliverExits() {
    for (const ContactEvent& e : exits_) {
        auto it = contacts.find(e.key);
        if (it == contacts.end() || it->second.kind != e.kind) continue;
        ContactEntry entry = std::move(it->second);
        contacts.erase(it);
        --entry.sa->contacts;
        --entry.sb->contacts;
        deliverExit(entry);
    }
}

void WorldImpl::deliverEnters() {
    for (const ContactEvent& e : enters_) {
        const FoundPair* f = findFound(e.key);
        if (!f) continue;
        Collider* a = f->a.get();
        Collider* b = f->b.get();
        if (!a || !b || !a->state_ || !b->state_ || contacts.count(e.key)) continue;
        ContactEntry& entry = contacts[e.key];
        entry.a = f->a;
        entry.b = f->b;
        entry.sa = a->state_;
        entry.sb = b->state_;
        entry.kind = e.kind;
        entry.data = f->data;
        ++entry.sa->contacts;
        ++entry.sb->contacts;
        deliverSide(e.key, ContactPhase::Enter, true);
        deliverSide(e.key, ContactPhase::Enter, false);
    }
}

void WorldImpl::deliverStays() {
    for (const ContactEvent& e : stays_) {
        auto it = contacts.find(e.key);
        const FoundPair* f = findFound(e.key);
        if (it == contacts.end() || it->second.kind != e.kind || !f) continue;
        ContactData& d = it->second.data;
        // Copied into the kept buffer: no allocation once it has grown to the pair's size.
        d.points.assign(f->data.points.begin(), f->data.points.end());
        d.impulseOnA = f->data.impulseOnA;
        d.velocityA = f->data.velocityA;
        d.velocityB = f->data.velocityB;
        deliverSide(e.key, ContactPhase::Stay, true);
        deliverSide(e.key, ContactPhase::Stay, false);
    }
}

void WorldImpl::deliverSide(const PairKey& key, ContactPhase phase, bool sideA) {
    auto it = contacts.find(key);
    if (it == contacts.end()) return;  // ended by an earlier callback
    ContactEntry& entry = it->second;
    bool& entered = sideA ? entry.enteredA : entry.enteredB;
    if (phase == ContactPhase::Enter)
        entered = true;  // before the call: an exit caused by this very callback must reach it
    else if (!entered)
        return;
    Collider* self = sideA ? entry.a.get() : entry.b.get();
    Collider* other = sideA ? entry.b.get() : entry.a.get();
    if (!self || !other) return;
    const PairKind kind = entry.kind;
    const ContactData data = entry.data;  // the entry may be erased by the callbacks
    notifying([&] { notify(*self, *other, kind, phase, data, sideA); });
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
    std::vector<ContactEntry> ended;
    for (auto it = contacts.begin(); it != contacts.end();) {
        if (it->first.a != s.id && it->first.b != s.id) {
            ++it;
            continue;
        }
        ContactEntry& e = it->second;
        --(e.sa == &s ? e.sb : e.sa)->contacts;
        ended.push_back(std::move(e));
        it = contacts.erase(it);
    }
    s.contacts = 0;
    stats.contactPairs = static_cast<int>(contacts.size());
    if (shuttingDown) return;
    if (notifyDepth_ > 0) {
        for (ContactEntry& e : ended)
            pendingExits_.push_back(std::move(e));
        return;
    }
    for (const ContactEntry& e : ended)
        deliverExit(e);
}

}  // namespace eng::detail
