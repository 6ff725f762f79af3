#pragma once
// A template: a named builder that makes a fresh hierarchy and wires its internal references.
// The builder runs inside a build batch, so every awake of the new objects runs after the
// whole hierarchy (with its values) exists. The pool keys on the Prefab's address.
#include <functional>
#include <string>

#include "platform/base/Math.h"

namespace eng {

class GameObject;
class Transform;

class Prefab {
public:
    using Builder = std::function<GameObject*()>;
    Prefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    Prefab(const Prefab&) = delete;
    Prefab& operator=(const Prefab&) = delete;

    const std::string& name() const { return name_; }
    const Builder& builder() const { return builder_; }

private:
    std::string name_;
    Builder builder_;
};

// Builds the template under `parent` with its own local pose.
GameObject* instantiate(const Prefab& prefab, Transform* parent = nullptr);
// Builds the template at a world position and rotation, then parents it (keeping that pose).
GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace eng
