#pragma once
// The object pool, keyed by template. Taking reuses an inactive instance of the template or
// builds a new one; returning deactivates it under the pool's holder object and drops what it
// had joined (channel subscriptions of its components, delayed calls, its tweens) so a pooled
// object never acts. The pool belongs to the loaded scene: its instances go with it.
#include <cstddef>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/base/Math.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

namespace eng {

class GameObject;
class Transform;

class ObjectPool : public EngineModule {
public:
    static ObjectPool& current() { return Runtime::current().moduleOrCreate<ObjectPool>(); }

    // An active instance at the world position and rotation, under parent.
    GameObject* take(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                     Transform* parent = nullptr);
    template <class T>
    T* take(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
        GameObject* go = take(prefab, position, rotation, parent);
        return go ? go->getComponent<T>() : nullptr;
    }
    // Gives an instance back; objects the pool did not make are ignored (and logged).
    void giveBack(GameObject* go);
    // Gives back every instance of every template that is out.
    void giveBackAll();
    // Builds instances of the template straight into the pool until `idleCount` of them wait
    // there. They are built under the inactive holder, so none of their hooks runs: an
    // instance wakes (awake, onEnable) when it is first taken, as a freshly built one would.
    // Cheaper than taking and giving back as many: nothing is switched on and off again.
    void prewarm(const Prefab& prefab, std::size_t idleCount);

    std::size_t inUse(const Prefab& prefab) const;
    std::size_t idle(const Prefab& prefab) const;
    std::size_t totalInstances() const;
    // Instances waiting in the pool, of every template.
    std::size_t idleInstances() const;

    void onSceneLoaded(int) override;

private:
    struct Entry {
        Ref<GameObject> object;
        bool inUse = false;
    };
    struct Bucket {
        std::vector<Entry> entries;
    };
    Transform& holder();
    void prune(Bucket& b);
    void release(std::span<GameObject* const> objects);

    std::unordered_map<const Prefab*, Bucket> buckets_;
    Ref<GameObject> holder_;
    // Kept for release's walks.
    std::vector<Transform*> subtree_;
    std::vector<GameObject*> releasing_;
    std::vector<const Trackable*> owners_;
};

}  // namespace eng
