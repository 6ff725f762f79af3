/*
 * Runs a template's builder and ties the resulting hierarchy to its template, pose and parent, all
 * inside one build batch.
 */
#include "platform/scene/Prefab.h"

#include "platform/base/Log.h"
#include "platform/scene/World.h"

namespace eng {
namespace {
GameObject* build(const Prefab& prefab) {
    GameObject* root = prefab.builder() ? prefab.builder()() : nullptr;
    if (!root) Log::error("template '{}' built nothing", prefab.name());
    return root;
}
}  // namespace

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
    BuildBatch batch;
    GameObject* root = build(prefab);
    if (root) {
        root->prefab_ = &prefab;
        if (parent) root->transform().setParent(parent, false);
    }
    return root;
}

GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    // Opened before the build so that it closes last: awake then finds the pose and parent already
    // set.
    BuildBatch batch;
    GameObject* root = build(prefab);
    if (root) {
        root->prefab_ = &prefab;
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
        // True recomputes the local pose, so the world pose set above survives.
        if (parent) root->transform().setParent(parent, true);
    }
    return root;
}

}  // namespace eng
