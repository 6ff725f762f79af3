#pragma once
// World: owns every live GameObject, runs the component lifecycle in creation order, and
// carries out destruction at the end of the frame. One World is current at a time (the
// Engine's); the free functions below act on it.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace eng {

class Scheduler;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current world; throws std::logic_error when there is none.
    static World& current();
    static World* currentOrNull();
    void makeCurrent();

    void setScheduler(Scheduler* s) { scheduler_ = s; }
    Scheduler* scheduler() const { return scheduler_; }

    // Build batches: while one is open, awake/onEnable of new components wait until it closes,
    // then run in creation order. Batches nest.
    void beginBatch();
    void endBatch();
    bool inBatch() const { return batchDepth_ > 0; }

    void destroy(GameObject* go);
    void destroy(Component* c);
    void keepAcrossLoads(GameObject* go);

    // Frame phases.
    void runStarts();
    void runUpdates();
    void runLateUpdates();
    void runGui();
    void broadcastApplicationPause(bool paused);
    // Carries out every pending destroy (including destroys requested by onDestroy).
    void processDestroys();
    // Destroys every object not kept across loads, now.
    void unloadScene();
    // Destroys everything, kept objects included (shutdown).
    void destroyAll();

    std::size_t objectCount() const { return objects_.size(); }
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // Every live component in creation order (transforms excluded). Do not keep the pointers.
    template <class F>
    void forEachComponent(F&& f) const {
        for (std::size_t i = 0; i < ordered_.size(); ++i)
            if (Component* c = ordered_[i]) f(*c);
    }

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : ordered_) {
            if (!c || c->destroying_) continue;
            if (!includeInactive && !c->go_->activeInHierarchy()) continue;
            if (auto* t = c->template as<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : ordered_) {
            if (!c || c->destroying_) continue;
            if (!includeInactive && !c->go_->activeInHierarchy()) continue;
            if (auto* t = c->template as<T>()) out.push_back(t);
        }
        return out;
    }
    GameObject* findObject(std::string_view name) const;

    // Runs a hook, logging (not propagating) anything it throws.
    template <class F>
    static void safeCall(Component& c, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& ex) {
            reportHookFailure(c, hook, ex.what());
        } catch (...) {
            reportHookFailure(c, hook, nullptr);
        }
    }

    // Components in each per-frame hook's list (started, active and enabled, overriding it).
    std::size_t updateListSize() const { return updates_.size(); }
    std::size_t lateUpdateListSize() const { return lateUpdates_.size(); }
    std::size_t guiListSize() const { return guis_.size(); }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject* createObject(std::string name, Transform* parent);
    void registerComponent(Component* c);
    void onActivated(GameObject& go);
    void onDeactivated(GameObject& go);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void queueStart(Component& c);
    void destroyNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void releaseObject(GameObject* go);
    void unlistComponent(Component* c);
    void joinHookLists(Component& c);
    void leaveHookLists(Component& c);
    template <Component::HookBit Bit, void (Component::*Hook)()>
    void runHook(ComponentList& list, const char* name);
    static void reportHookFailure(Component& c, const char* hook, const char* what);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> ordered_;  // creation order; destroyed entries are nulled, then compacted
    std::vector<Component*> batch_;    // created inside the open batch
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> starting_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    // Started, active and enabled components that override the hook, in creation order.
    ComponentList updates_;
    ComponentList lateUpdates_;
    ComponentList guis_;
    std::uint64_t nextSeq_ = 1;
    int batchDepth_ = 0;
    bool needsCompact_ = false;
    Scheduler* scheduler_ = nullptr;
};

// Free functions acting on the current world.
void destroy(GameObject* go);
void destroy(GameObject& go);
void destroy(Component* c);
void dontDestroyOnLoad(GameObject& go);
template <class T>
T* findObjectOfType(bool includeInactive = false) {
    return World::current().findObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> findObjectsOfType(bool includeInactive = false) {
    return World::current().findObjectsOfType<T>(includeInactive);
}

// Opens a build batch for the lifetime of the guard.
class BuildBatch {
public:
    BuildBatch() { World::current().beginBatch(); }
    ~BuildBatch() { World::current().endBatch(); }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;
};

}  // namespace eng
