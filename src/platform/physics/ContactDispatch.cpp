// Contact bookkeeping: which pairs of colliders touch, and the enter/stay/exit notifications
// that follow from comparing one step with the last.
#include <utility>

#include "platform/physics/Collider.h"
#include "platform/physics/ContactNotifier.h"
#include "platform/physics/PhysicsInternals.h"
#include "platform/scene/GameObject.h"

namespace eng::detail {
namespace {

struct Found {
    Ref<Collider> a;
    Ref<Collider> b;
    PairKind kind = PairKind::Trigger;
    ContactData data;
};

struct Event {
    PairKey key;
    PairKind kind;
};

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
    std::map<PairKey, Found> found;
    const int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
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
            auto [it, fresh] = found.try_emplace(PairKey{sa->id, sb->id});
            Found& f = it->second;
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

    // Both maps are sorted by pair, so one walk yields every group in creation order.
    std::vector<Event> exits, enters, stays;
    auto ci = contacts.begin();
    auto fi = found.begin();
    while (ci != contacts.end() || fi != found.end()) {
        if (fi == found.end() || (ci != contacts.end() && ci->first < fi->first)) {
            exits.push_back({ci->first, ci->second.kind});
            ++ci;
        } else if (ci == contacts.end() || fi->first < ci->first) {
            enters.push_back({fi->first, fi->second.kind});
            ++fi;
        } else {
            if (ci->second.kind == fi->second.kind) {
                stays.push_back({ci->first, ci->second.kind});
            } else {
                // A collider turned into a trigger (or back): the old kind of contact ends.
                exits.push_back({ci->first, ci->second.kind});
                enters.push_back({fi->first, fi->second.kind});
            }
            ++ci;
            ++fi;
        }
    }

    // Callbacks may disable, destroy or create colliders at any point below, so every event
    // checks the current bookkeeping before it is delivered.
    for (const Event& e : exits) {
        auto it = contacts.find(e.key);
        if (it == contacts.end() || it->second.kind != e.kind) continue;
        ContactEntry entry = std::move(it->second);
        contacts.erase(it);
        --entry.sa->contacts;
        --entry.sb->contacts;
        deliverExit(entry);
    }
    for (const Event& e : enters) {
        Found& f = found[e.key];
        Collider* a = f.a.get();
        Collider* b = f.b.get();
        if (!a || !b || !a->state_ || !b->state_ || contacts.count(e.key)) continue;
        ContactEntry& entry = contacts[e.key];
        entry.a = f.a;
        entry.b = f.b;
        entry.sa = a->state_;
        entry.sb = b->state_;
        entry.kind = e.kind;
        entry.data = std::move(f.data);
        ++entry.sa->contacts;
        ++entry.sb->contacts;
        deliverSide(e.key, ContactPhase::Enter, true);
        deliverSide(e.key, ContactPhase::Enter, false);
    }
    for (const Event& e : stays) {
        auto it = contacts.find(e.key);
        if (it == contacts.end() || it->second.kind != e.kind) continue;
        it->second.data = std::move(found[e.key].data);
        deliverSide(e.key, ContactPhase::Stay, true);
        deliverSide(e.key, ContactPhase::Stay, false);
    }
    stats.contactPairs = static_cast<int>(contacts.size());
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
