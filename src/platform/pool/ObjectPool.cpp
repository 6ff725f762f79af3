/*
 * Hands out and takes back prefab instances through one bucket of entries per prefab address, each
 * entry flagged in use or idle. An entry stays in its bucket while its object is out, so a return
 * flips the flag and leaves the rest to the release step that single and bulk returns share.
 * Destroyed objects drop out through pruning, which runs before instances are handed out,
 * prewarmed or collected in bulk; the const counters cannot prune and skip empty references
 * instead.
 */
#include "platform/pool/ObjectPool.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/events/Channel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/tween/Tweens.h"

namespace eng {

// Made on first need, and made again once the reference no longer holds an object, so callers must
// ask for it each time rather than keep the Transform.
Transform& ObjectPool::holder() {
    if (!holder_) {
        GameObject* h = GameObject::create("[Pool]");
        h->setActive(false);
        holder_ = h;
    }
    return holder_->transform();
}

void ObjectPool::prune(Bucket& b) {
    std::erase_if(b.entries, [](const Entry& e) { return !e.object || e.object->isBeingDestroyed(); });
}

GameObject* ObjectPool::take(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                             Transform* parent) {
    Bucket& b = buckets_[&prefab];
    // Pruning first means the loop below can use each entry's object without a null check.
    prune(b);
    for (Entry& e : b.entries) {
        if (e.inUse) continue;
        GameObject* go = e.object.get();
        e.inUse = true;
        // Parent and pose are set before activation, so hooks that run on activation find the
        // instance where it was put.
        Transform& t = go->transform();
        t.setParent(parent, false);
        t.setPosition(position);
        t.setRotation(rotation);
        go->setActive(true);
        return go;
    }
    GameObject* go = instantiate(prefab, position, rotation, parent);
    // A failed build adds no entry, and the caller gets null.
    if (go) b.entries.push_back({Ref<GameObject>(go), true});
    return go;
}

void ObjectPool::prewarm(const Prefab& prefab, std::size_t idleCount) {
    Bucket& b = buckets_[&prefab];
    prune(b);
    std::size_t waiting = 0;
    for (const Entry& e : b.entries)
        if (!e.inUse) ++waiting;
    Transform& h = holder();
    // With idleCount 5 and 2 waiting, room for 3 more is reserved and the loop builds 3; with 7
    // waiting, nothing is built and none are removed.
    b.entries.reserve(b.entries.size() + (idleCount > waiting ? idleCount - waiting : 0));
    for (; waiting < idleCount; ++waiting) {
        // Inside one batch nothing wakes; switched off before it goes under the holder, as a
        // returned instance is, so take() wakes it only once it stands where it is put.
        BuildBatch batch;
        GameObject* go = instantiate(prefab);
        // Stops at the first failed build, leaving those already built in the pool.
        if (!go) return;
        go->setActive(false);
        go->transform().setParent(&h, false);
        b.entries.push_back({Ref<GameObject>(go), false});
    }
}

void ObjectPool::giveBack(GameObject* go) {
    if (!go) return;
    for (auto& [prefab, b] : buckets_)
        for (Entry& e : b.entries)
            if (e.object.get() == go) {
                // A second return of the same instance ends here silently, without another
                // release.
                if (!e.inUse) return;
                e.inUse = false;
                GameObject* one[] = {go};
                release(one);
                return;
            }
    Log::warn("'{}' was not taken from the pool; not returning it", go->name());
}

void ObjectPool::giveBackAll() {
    // Uses the member vector so repeated calls reuse its memory; clear() drops the previous call's
    // pointers.
    std::vector<GameObject*>& out = releasing_;
    out.clear();
    for (auto& [prefab, b] : buckets_) {
        prune(b);
        for (Entry& e : b.entries)
            if (e.inUse) {
                e.inUse = false;
                out.push_back(e.object.get());
            }
    }
    release(out);
}

// Expects entries already flagged idle by the caller. Components are gathered across the whole
// batch, so the channel registry is called once however many objects come back.
void ObjectPool::release(std::span<GameObject* const> objects) {
    if (objects.empty()) return;
    Transform& h = holder();
    std::vector<const Trackable*>& owners = owners_;
    owners.clear();
    for (GameObject* go : objects) {
        go->setActive(false);  // onDisable, and its routines stop
        go->transform().setParent(&h, false);
        // The object and everything below it.
        go->getComponentsInChildren(subtree_, true);
        for (Transform* t : subtree_) {
            GameObject* o = &t->gameObject();
            for (auto& c : o->components()) {
                owners.push_back(c.get());
                c->cancelInvoke();
            }
            Tweens::cancelAll(*o);
        }
    }
    // The list is ordered by address before it is handed over.
    std::sort(owners.begin(), owners.end());
    ChannelRegistry::leaveAllOwnedBy(owners);
}

std::size_t ObjectPool::inUse(const Prefab& prefab) const {
    auto it = buckets_.find(&prefab);
    if (it == buckets_.end()) return 0;
    std::size_t n = 0;
    for (auto& e : it->second.entries)
        if (e.object && e.inUse) ++n;
    return n;
}

std::size_t ObjectPool::idle(const Prefab& prefab) const {
    auto it = buckets_.find(&prefab);
    if (it == buckets_.end()) return 0;
    std::size_t n = 0;
    for (auto& e : it->second.entries)
        if (e.object && !e.inUse) ++n;
    return n;
}

std::size_t ObjectPool::idleInstances() const {
    std::size_t n = 0;
    for (auto& [p, b] : buckets_)
        for (auto& e : b.entries)
            if (e.object && !e.inUse) ++n;
    return n;
}

std::size_t ObjectPool::totalInstances() const {
    std::size_t n = 0;
    for (auto& [p, b] : buckets_)
        for (auto& e : b.entries)
            if (e.object) ++n;
    return n;
}

void ObjectPool::onSceneLoaded(int) {
    // The previous scene took its instances with it.
    for (auto& [p, b] : buckets_)
        prune(b);
}

}  // namespace eng
