#pragma once
// GameObject: a named node of the scene with a tag, a layer, an active flag, one Transform and
// an ordered list of components. Objects are created with GameObject::create and destroyed
// with eng::destroy; the World owns them.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace eng {

class Prefab;
class World;

class GameObject final : public Object {
public:
    // Creates an object in the current world (active in its own right), optionally under a parent.
    static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const override { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool value);

    Transform& transform() const { return *transform_; }

    // Kept across scene loads (applies to the object's root).
    bool keptAcrossLoads() const;
    // The template this object was instantiated from, if any.
    const Prefab* prefab() const { return prefab_; }
    // Destroy was requested and takes effect at the end of the frame.
    bool isBeingDestroyed() const { return destroying_; }

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        static_cast<Component*>(raw)->typeId_ = componentTypeId<T>();
        attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = c->template as<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        appendComponents(out);
        return out;
    }
    // This object first, then its descendants depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        appendComponentsInChildren(out, includeInactive);
        return out;
    }
    // The same into the caller's list (emptied first), which keeps its memory from one call
    // to the next.
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        appendComponentsInChildren(out, includeInactive);
    }
    // This object first, then up the parents.
    template <class T>
    T* getComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named operation on every component that defines it; returns how many did.
    int sendMessage(std::string_view operation);

    // Hooks that none of the object's components overrides, as far as is known (a delivery
    // that found every component's version of the hook empty marks it; adding a component
    // clears the marks). Contact delivery skips such objects without visiting each component.
    bool hookSilent(Component::HookBit bit) const { return (silentHooks_ & bit) != 0; }
    void markHookSilent(Component::HookBit bit) {
        silentHooks_ = static_cast<std::uint16_t>(silentHooks_ | bit);
    }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend GameObject* instantiate(const Prefab&, Transform*);
    friend GameObject* instantiate(const Prefab&, const Vec3&, const Quat&, Transform*);
    GameObject(World& world, std::string name);

    void attach(std::unique_ptr<Component> c);
    void refreshActiveInHierarchy();
    template <class T>
    void appendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = c->template as<T>()) out.push_back(t);
    }
    template <class T>
    void appendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keep_ = false;
    bool destroying_ = false;
    const Prefab* prefab_ = nullptr;
    std::size_t worldIndex_ = 0;
    std::uint16_t silentHooks_ = 0;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* c : transform_->children())
        if (auto* t = c->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::appendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    appendComponents(out);
    for (Transform* c : transform_->children())
        c->gameObject().appendComponentsInChildren(out, includeInactive);
}

template <class T>
T* GameObject::getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::getComponent() const {
    return go_->getComponent<T>();
}

}  // namespace eng
