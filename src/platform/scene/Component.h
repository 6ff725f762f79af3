#pragma once
// Component: the unit of behaviour attached to a GameObject. The engine calls its hooks in the
// order of the frame (see docs/architecture.md). Components are created only through
// GameObject::addComponent and destroyed only by the engine.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/ComponentType.h"
#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace eng {

class GameObject;
class Scheduler;
class Transform;
class Collider;
class Collider2D;
class ComponentList;
struct Collision;
struct Collision2D;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *go_; }
    Transform& transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool compareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool value);
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // Lifecycle hooks.
    //
    // The per-frame hooks (update, lateUpdate, onGui) cost only the components that override
    // them: the empty version below marks the hook unused when the world first calls it, and
    // the world then drops the component from that hook's list. So an override must never call
    // Component's own update/lateUpdate/onGui (there is nothing in them to call).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { unusedHooks_ |= kHookUpdate; }
    virtual void lateUpdate() { unusedHooks_ |= kHookLateUpdate; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onGui() { unusedHooks_ |= kHookGui; }

    // Physics notifications (the other party's collider, or the collision). The 3D ones mark
    // themselves unused like the per-frame hooks, so the contacts of a crowd are delivered
    // only to the components that listen (again: an override never calls these).
    virtual void onTriggerEnter(Collider& /*other*/) { unusedHooks_ |= kHookTriggerEnter; }
    virtual void onTriggerStay(Collider& /*other*/) { unusedHooks_ |= kHookTriggerStay; }
    virtual void onTriggerExit(Collider& /*other*/) { unusedHooks_ |= kHookTriggerExit; }
    virtual void onCollisionEnter(Collision& /*collision*/) { unusedHooks_ |= kHookCollisionEnter; }
    virtual void onCollisionStay(Collision& /*collision*/) { unusedHooks_ |= kHookCollisionStay; }
    virtual void onCollisionExit(Collision& /*collision*/) { unusedHooks_ |= kHookCollisionExit; }
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerStay2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void onCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void onCollisionExit2D(Collision2D& /*collision*/) {}

    // The pointer over the object's 3D colliders (PointerOverColliders, which runs only while
    // some component has asked it to listen): it entered, it is over (every frame), it left;
    // pressed on the object, released after a press on it (wherever), released over the
    // object it was pressed on, held after a press on it (every frame after the press).
    virtual void onColliderMouseEnter() {}
    virtual void onColliderMouseOver() {}
    virtual void onColliderMouseExit() {}
    virtual void onColliderMouseDown() {}
    virtual void onColliderMouseUp() {}
    virtual void onColliderMouseUpAsButton() {}
    virtual void onColliderMouseDrag() {}

    // Sibling components.
    template <class T>
    T* getComponent() const;

    // This component as a T (a class it is or derives from, or an interface it carries), or
    // null: the lookups by type go through this (see ComponentType.h).
    template <class T>
    T* as();
    template <class T>
    const T* as() const {
        return const_cast<Component*>(this)->template as<T>();
    }
    // The id of this component's own class.
    ComponentTypeId typeId() const { return typeId_; }
    static constexpr ComponentTypeId kNoTypeId = ~ComponentTypeId{0};

    // Timed routines owned by this component: they end with it, and when its object is
    // deactivated. Starting one runs it at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed calls of a named operation (see defineOperation), in game time.
    void invoke(std::string_view operation, float delaySeconds);
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();
    bool isInvoking(std::string_view operation) const;

    // Named operations: what animation events, delayed calls and scene bindings call by name.
    void defineOperation(std::string name, std::function<void()> fn);
    bool hasOperation(std::string_view name) const;
    // Calls the operation; false when this component has none of that name.
    bool callOperation(std::string_view name);

    // Readable class name for logs and state dumps.
    std::string typeName() const;

    // The hooks that mark themselves unused; hookUnused(bit) is true once the empty base
    // version has run (the class does not override it).
    enum HookBit : std::uint16_t {
        kHookUpdate = 1 << 0,
        kHookLateUpdate = 1 << 1,
        kHookGui = 1 << 2,
        kHookTriggerEnter = 1 << 3,
        kHookTriggerStay = 1 << 4,
        kHookTriggerExit = 1 << 5,
        kHookCollisionEnter = 1 << 6,
        kHookCollisionStay = 1 << 7,
        kHookCollisionExit = 1 << 8,
    };
    bool hookUnused(HookBit bit) const { return (unusedHooks_ & bit) != 0; }

protected:
    // Keeps this component in `list` while it is active and enabled (from just before onEnable
    // to just before onDisable), in creation order. The render and UI passes walk such lists
    // (one per kind: renderers, cameras, lights, canvases, labels) instead of every component.
    void listWhileEnabled(ComponentList& list) { enabledList_ = &list; }

private:
    friend class GameObject;
    friend class Transform;
    friend class World;
    friend class ComponentList;
    Scheduler* scheduler() const;

    GameObject* go_ = nullptr;
    std::uint64_t seq_ = 0;         // creation order
    std::size_t orderedIndex_ = 0;  // place in the world's creation-order list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // onEnable ran and onDisable has not
    bool pendingBatch_ = false;  // created inside a build batch that has not finished yet
    bool destroying_ = false;
    bool isTransform_ = false;
    ComponentTypeId typeId_ = kNoTypeId;  // set by GameObject when it adds the component
    std::uint16_t unusedHooks_ = 0;       // HookBits found not overridden
    std::uint8_t listedHooks_ = 0;        // per-frame hook lists of the world this component is in
    bool inEnabledList_ = false;
    ComponentList* enabledList_ = nullptr;
    std::vector<std::pair<std::string, std::function<void()>>> operations_;
};

template <class T>
T* Component::as() {
    constexpr bool kComponentClass = std::is_base_of_v<Component, T>;
    const ComponentTypeId query = componentTypeId<std::remove_cv_t<T>>();
    if (typeId_ == kNoTypeId) return dynamic_cast<T*>(this);
    if constexpr (kComponentClass)
        if (typeId_ == query) return static_cast<T*>(this);
    switch (ComponentTypes::known(typeId_, query)) {
        case ComponentTypes::kNo:
            return nullptr;
        case ComponentTypes::kYes:
            if constexpr (kComponentClass)
                return static_cast<T*>(this);
            else
                return dynamic_cast<T*>(this);  // an interface beside Component: a cross cast
        case ComponentTypes::kUnknown:
            break;
    }
    T* t = dynamic_cast<T*>(this);
    ComponentTypes::learn(typeId_, query, t != nullptr);
    return t;
}

}  // namespace eng

// Component::getComponent is defined in GameObject.h, after GameObject.
