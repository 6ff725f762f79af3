/*
 * Owns the objects and runs their components through life: awake, onEnable, start, the frame
 * hooks, onDisable, onDestroy. Registration wakes a component at once or, inside a batch, when the
 * outermost batch closes. Enabling queues a start, and runStarts then puts the component on the
 * hook lists that the run functions walk. Destruction is only queued by destroy and carried out by
 * processDestroys, so pointers stay valid while hooks run. State flags are set before the hook
 * they guard, because hooks may call back into the world.
 */
#include "platform/scene/World.h"

#include <cxxabi.h>
#include <algorithm>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/scene/RefSnapshot.h"
#include "platform/scene/Scheduler.h"

namespace eng {
namespace {
World* g_current = nullptr;
}

void throwMissingReference(const std::type_info& type) {
    int status = 0;
    // The demangled name is allocated with malloc, so it is copied into a string and freed before
    // the throw.
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string n = (status == 0 && d) ? d : type.name();
    std::free(d);
    throw MissingReference("missing reference: the " + n + " was destroyed or never set");
}

World::World() {
    // The first world becomes current; a later one has to call makeCurrent.
    if (!g_current) g_current = this;
}

World::~World() {
    // Done before g_current is cleared, because onDestroy hooks may call the free functions, which
    // need a current world.
    destroyAll();
    if (g_current == this) g_current = nullptr;
}

World& World::current() {
    if (!g_current) throw std::logic_error("no engine world is running");
    return *g_current;
}
World* World::currentOrNull() {
    return g_current;
}
void World::makeCurrent() {
    g_current = this;
}

// A null `what` means the exception carried no text.
void World::reportHookFailure(Component& c, const char* hook, const char* what) {
    if (what)
        Log::error("exception in {}.{} on '{}': {}", c.typeName(), hook, c.name(), what);
    else
        Log::error("unknown exception in {}.{} on '{}'", c.typeName(), hook, c.name());
}

GameObject* World::createObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    raw->worldIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    // False keeps the new object's local pose as it is under the parent.
    if (parent) raw->transform_->setParent(parent, false);
    return raw;
}

void World::registerComponent(Component* c) {
    c->seq_ = nextSeq_++;
    // Transforms get a sequence number but no awake, start or frame hooks.
    if (c->isTransform_) return;
    c->orderedIndex_ = ordered_.size();
    ordered_.push_back(c);
    if (batchDepth_ > 0) {
        // Makes onActivated pass over the component until the batch closes, so its awake cannot
        // come early.
        c->pendingBatch_ = true;
        batch_.push_back(c);
        return;
    }
    if (c->go_->activeInHierarchy()) {
        c->awoken_ = true;
        safeCall(*c, "awake", [c] { c->awake(); });
        // Checked again after awake, which may have switched the component or its object off or
        // destroyed it.
        if (c->enabled_ && c->go_->activeInHierarchy() && !c->destroying_) enableComponent(*c);
    }
}

void World::beginBatch() {
    ++batchDepth_;
}

void World::endBatch() {
    if (batchDepth_ == 0) return;
    // Only the outermost batch wakes anything: with two open, the first end takes the depth from 2
    // to 1 and returns.
    if (--batchDepth_ > 0) return;
    std::vector<Component*> list;
    // Taken out first, so a batch opened by an awake starts with an empty list.
    list.swap(batch_);
    // Cleared for the whole list before the first awake, so an awake that activates another object
    // can wake its components right then; the loop below skips them as awoken.
    for (Component* c : list)
        c->pendingBatch_ = false;
    // Components created while this runs (by an awake) are handled on their own.
    std::vector<Ref<Component>> refs(list.begin(), list.end());
    for (auto& r : refs) {
        Component* c = r.get();
        // Components on inactive objects are left asleep here; onActivated wakes them later.
        if (!c || c->awoken_ || !c->go_->activeInHierarchy()) continue;
        c->awoken_ = true;
        safeCall(*c, "awake", [c] { c->awake(); });
        if (c->enabled_ && c->go_->activeInHierarchy() && !c->enableCalled_) enableComponent(*c);
    }
}

// enableCalled_ pairs the hooks: onEnable cannot repeat without an onDisable in between, and
// disableComponent does nothing unless it is set.
void World::enableComponent(Component& c) {
    if (c.enableCalled_) return;
    c.enableCalled_ = true;
    // A component that has not started joins in runStarts instead, so update cannot come before
    // start.
    if (c.started_) joinHookLists(c);
    if (c.enabledList_ && !c.inEnabledList_) {
        c.inEnabledList_ = true;
        c.enabledList_->add(c);
    }
    safeCall(c, "onEnable", [&c] { c.onEnable(); });
    // Disabling does not take the entry back, so off and on again before the start queues two.
    // runStarts skips entries that are disabled or already started.
    if (!c.started_) queueStart(c);
}

void World::disableComponent(Component& c) {
    if (!c.enableCalled_) return;
    c.enableCalled_ = false;
    // Leaves the lists before onDisable runs, so the hook sees the component already out of them.
    leaveHookLists(c);
    if (c.inEnabledList_) {
        c.inEnabledList_ = false;
        c.enabledList_->remove(c);
    }
    safeCall(c, "onDisable", [&c] { c.onDisable(); });
}

// A component is in a hook's list while it is started and enabled on an active object, unless
// the hook turned out not to be overridden.
void World::joinHookLists(Component& c) {
    auto join = [&c](ComponentList& list, std::uint8_t bit) {
        // listedHooks_ mirrors membership, which makes joining twice harmless.
        if ((c.unusedHooks_ & bit) || (c.listedHooks_ & bit)) return;
        c.listedHooks_ = static_cast<std::uint8_t>(c.listedHooks_ | bit);
        list.add(c);
    };
    join(updates_, Component::kHookUpdate);
    join(lateUpdates_, Component::kHookLateUpdate);
    join(guis_, Component::kHookGui);
}

void World::leaveHookLists(Component& c) {
    if (!c.listedHooks_) return;
    auto leave = [&c](ComponentList& list, std::uint8_t bit) {
        if (!(c.listedHooks_ & bit)) return;
        c.listedHooks_ &= static_cast<std::uint8_t>(~bit);
        list.remove(c);
    };
    leave(updates_, Component::kHookUpdate);
    leave(lateUpdates_, Component::kHookLateUpdate);
    leave(guis_, Component::kHookGui);
}

void World::queueStart(Component& c) {
    pendingStart_.emplace_back(&c);
}

void World::onActivated(GameObject& go) {
    // The snapshot leaves out components added by an awake below; registerComponent handles those
    // itself.
    RefSnapshot<Component> comps;
    for (auto& c : go.components_)
        if (!c->isTransform_) comps.add(c.get());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        // Tested for each component, since an earlier hook may have switched the object off again.
        if (!c || c->pendingBatch_ || !go.activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            safeCall(*c, "awake", [c] { c->awake(); });
        }
        if (c->enabled_ && go.activeInHierarchy_) enableComponent(*c);
    }
}

void World::onDeactivated(GameObject& go) {
    RefSnapshot<Component> comps;
    for (auto& c : go.components_)
        if (!c->isTransform_) comps.add(c.get());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!c) continue;
        disableComponent(*c);
        if (scheduler_) scheduler_->stopAll(*c);
    }
}

void World::runStarts() {
    if (pendingStart_.empty()) return;
    // Starts queued by a start wait for the next frame; both lists keep their memory.
    std::vector<Ref<Component>>& list = starting_;
    list.swap(pendingStart_);
    // Restores creation order, as components may have been enabled in another order. Dead targets
    // count as 0, and the loop skips them.
    std::sort(list.begin(), list.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        auto* x = a.get();
        auto* y = b.get();
        return (x ? x->seq_ : 0) < (y ? y->seq_ : 0);
    });
    for (auto& r : list) {
        Component* c = r.get();
        // An entry dropped while disabled is not lost: the next enable queues it again.
        if (!c || c->started_ || !c->enableCalled_ || c->destroying_) continue;
        c->started_ = true;
        safeCall(*c, "start", [c] { c->start(); });
        // start may have disabled the component. If it also enabled it again, enableComponent has
        // already joined the lists and this adds nothing.
        if (c->enableCalled_) joinHookLists(*c);
    }
    list.clear();
}

template <Component::HookBit Bit, void (Component::*Hook)()>
void World::runHook(ComponentList& list, const char* name) {
    list.walk([&](Component& c) {
        safeCall(c, name, [&c] { (c.*Hook)(); });
        // The unused bit is looked at after the call, so a component without this hook is called
        // once, then dropped and kept off the list by joinHookLists.
        if ((c.unusedHooks_ & Bit) && (c.listedHooks_ & Bit)) {
            c.listedHooks_ = static_cast<std::uint8_t>(c.listedHooks_ & ~Bit);
            list.remove(c);
        }
    });
}

void World::runUpdates() {
    runHook<Component::kHookUpdate, &Component::update>(updates_, "update");
}

void World::runLateUpdates() {
    runHook<Component::kHookLateUpdate, &Component::lateUpdate>(lateUpdates_, "lateUpdate");
}

void World::runGui() {
    runHook<Component::kHookGui, &Component::onGui>(guis_, "onGui");
}

void World::broadcastApplicationPause(bool paused) {
    // Components created by a hook in this loop are not told. Access is by index because ordered_
    // may grow meanwhile.
    std::size_t n = ordered_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = ordered_[i];
        // Slots of destroyed components stay null until processDestroys compacts the list.
        if (!c || !c->awoken_ || !c->go_->activeInHierarchy()) continue;
        safeCall(*c, "onApplicationPause", [c, paused] { c->onApplicationPause(paused); });
    }
}

// Inactive objects are not found. Releasing an object reorders objects_, so among equal names the
// match need not be the oldest.
GameObject* World::findObject(std::string_view name) const {
    for (auto& o : objects_)
        if (!o->destroying_ && o->activeInHierarchy_ && o->name_ == name) return o.get();
    return nullptr;
}

void World::destroy(GameObject* go) {
    // The flag keeps an object from being queued twice.
    if (!go || go->destroying_) return;
    go->destroying_ = true;
    destroyQueue_.emplace_back(go);
}

void World::destroy(Component* c) {
    if (!c) return;
    if (c->isTransform_) {
        Log::warn("a Transform cannot be destroyed on its own; destroy its GameObject instead");
        return;
    }
    if (c->destroying_) return;
    c->destroying_ = true;
    destroyComponentQueue_.emplace_back(c);
}

void World::keepAcrossLoads(GameObject* go) {
    if (!go) return;
    // Marks the root, because unloadScene looks only at roots; keeping a child therefore keeps its
    // whole hierarchy.
    go->transform_->root().gameObject().keep_ = true;
}

void World::processDestroys() {
    // Repeats because onDisable and onDestroy hooks may queue more.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        std::vector<Ref<Component>> comps;
        comps.swap(destroyComponentQueue_);
        for (auto& r : comps)
            if (Component* c = r.get()) destroyComponentNow(c);
        std::vector<Ref<GameObject>> objs;
        objs.swap(destroyQueue_);
        // If a parent and its child were both queued and the parent goes first, the child's Ref
        // reads null here and is skipped.
        for (auto& r : objs)
            if (GameObject* go = r.get()) destroyNow(go);
    }
    if (needsCompact_) {
        // Closes the gaps without changing creation order, then renumbers so orderedIndex_ matches
        // the slots again.
        std::erase(ordered_, nullptr);
        for (std::size_t i = 0; i < ordered_.size(); ++i)
            ordered_[i]->orderedIndex_ = i;
        needsCompact_ = false;
    }
}

void World::unlistComponent(Component* c) {
    leaveHookLists(*c);
    if (c->inEnabledList_) {
        c->inEnabledList_ = false;
        c->enabledList_->remove(*c);
    }
    if (c->orderedIndex_ < ordered_.size() && ordered_[c->orderedIndex_] == c) {
        // Nulled rather than erased, so the other components' indices stay right until the
        // compaction.
        ordered_[c->orderedIndex_] = nullptr;
        needsCompact_ = true;
    }
}

namespace {
// Lists a parent before its children; destroyNow depends on this order.
void collectSubtree(GameObject& go, std::vector<GameObject*>& out) {
    out.push_back(&go);
    for (Transform* c : go.transform().children())
        collectSubtree(c->gameObject(), out);
}
}  // namespace

void World::destroyNow(GameObject* go) {
    std::vector<GameObject*> subtree;
    collectSubtree(*go, subtree);
    std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
    // Marks the whole subtree before any hook runs, so a destroy call on one of these objects from
    // a hook is ignored.
    for (auto* o : subtree)
        o->destroying_ = true;
    // The entire subtree is disabled before the first onDestroy, so each onDestroy finds its
    // relatives still allocated but switched off.
    for (auto& r : refs)
        if (GameObject* o = r.get())
            for (std::size_t i = 0; i < o->components_.size(); ++i)
                disableComponent(*o->components_[i]);
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->destroying_ = true;
            if (scheduler_) scheduler_->stopAll(*c);
            // A component that never woke gets no onDestroy.
            if (c->awoken_) safeCall(*c, "onDestroy", [c] { c->onDestroy(); });
        }
    }
    if (GameObject* root = refs.front().get()) root->transform_->detachFromParent();
    // Children go first so no parent is freed while a child still points at it.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (GameObject* o = it->get()) releaseObject(o);
}

void World::releaseObject(GameObject* go) {
    for (auto& c : go->components_) {
        // Refs read as absent from here on, before the memory is freed.
        c->markDead();
        if (!c->isTransform_) {
            unlistComponent(c.get());
        }
        if (scheduler_) scheduler_->stopAll(*c);
    }
    go->markDead();
    // Children still attached (destroyed in this same pass) are detached first.
    for (Transform* child : std::vector<Transform*>(go->transform_->children()))
        child->parent_ = nullptr;
    go->transform_->children_.clear();
    // A parent released later would otherwise keep a pointer to this freed transform.
    if (go->transform_->parent_) go->transform_->detachFromParent();
    std::size_t idx = go->worldIndex_;
    // Moves the last object into the gap instead of shifting the rest: with 5 objects and index 1,
    // object 4 moves to slot 1 and its worldIndex_ becomes 1.
    if (idx + 1 != objects_.size()) {
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->worldIndex_ = idx;
    }
    objects_.pop_back();  // frees the object and its components
}

void World::destroyComponentNow(Component* c) {
    disableComponent(*c);
    if (scheduler_) scheduler_->stopAll(*c);
    if (c->awoken_) safeCall(*c, "onDestroy", [c] { c->onDestroy(); });
    // Read now, since the erase below frees the component.
    GameObject* go = c->go_;
    c->markDead();
    unlistComponent(c);
    std::erase_if(go->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void World::unloadScene() {
    // destroy only queues, so objects_ does not change during this loop; children go with their
    // roots.
    for (auto& o : objects_)
        if (!o->transform_->parent_ && !o->keep_) destroy(o.get());
    processDestroys();
}

void World::destroyAll() {
    // Unlike unloadScene this ignores keep_, so kept objects go too.
    for (auto& o : objects_)
        if (!o->transform_->parent_) destroy(o.get());
    processDestroys();
    pendingStart_.clear();
    // batch_ holds raw pointers, which must not outlast the objects destroyed above.
    batch_.clear();
    batchDepth_ = 0;
}

void destroy(GameObject* go) {
    World::current().destroy(go);
}
void destroy(GameObject& go) {
    World::current().destroy(&go);
}
void destroy(Component* c) {
    World::current().destroy(c);
}
void dontDestroyOnLoad(GameObject& go) {
    World::current().keepAcrossLoads(&go);
}

}  // namespace eng
