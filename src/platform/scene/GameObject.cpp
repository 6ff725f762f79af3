/*
 * Builds objects around their Transform and carries activation changes and named operations to
 * their components and children. The Transform and each attached component get their owner before
 * the world registers them. A changed active flag is combined with the parent's, reported to the
 * world, then passed down the tree.
 */
#include "platform/scene/GameObject.h"

#include "platform/base/Log.h"
#include "platform/scene/RefSnapshot.h"
#include "platform/scene/World.h"

namespace eng {

GameObject* GameObject::create(std::string name, Transform* parent) {
    return World::current().createObject(std::move(name), parent);
}

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->go_ = this;
    // The Transform does not come through addComponent, so its id is set here; without one, as()
    // would cast on every lookup.
    t->typeId_ = componentTypeId<Transform>();
    components_.push_back(std::move(t));
    world_->registerComponent(transform_);
}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::warn("layer {} for '{}' is outside 0..31; keeping {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

bool GameObject::keptAcrossLoads() const {
    return transform_->root().gameObject().keep_;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->go_ = this;
    // The newcomer may override a hook the others leave empty, so old marks no longer hold.
    silentHooks_ = 0;
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
}

void GameObject::setActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    refreshActiveInHierarchy();
}

void GameObject::refreshActiveInHierarchy() {
    Transform* p = transform_->parent();
    // Reads the parent's stored flag, so a parent must be refreshed before its children.
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now)
            world_->onActivated(*this);
        else
            world_->onDeactivated(*this);
    }
    // Children follow; a hook above may have changed things, so read the list afresh.
    RefSnapshot<GameObject> kids;
    for (Transform* c : transform_->children())
        kids.add(&c->gameObject());
    // Skips null entries and children that an earlier hook moved to another parent.
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (GameObject* g = kids[i])
            if (g->transform_->parent() == transform_) g->refreshActiveInHierarchy();
}

int GameObject::sendMessage(std::string_view operation) {
    int n = 0;
    RefSnapshot<Component> comps;
    for (auto& c : components_)
        comps.add(c.get());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (!c || !c->hasOperation(operation)) continue;
        // Counted before the call, whatever its outcome.
        ++n;
        World::safeCall(*c, "operation", [c, operation] { c->callOperation(operation); });
    }
    return n;
}

}  // namespace eng
