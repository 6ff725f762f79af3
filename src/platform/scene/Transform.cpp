/*
 * Stores a local pose per object and derives the world pose from the parent chain on demand.
 * Setters write local values and mark the subtree dirty; world getters refresh a dirty transform,
 * refreshing its parents first. World setters convert into the parent's space and go through the
 * local setters. Parent and child pointers do not own anything, and both sides of a link must
 * change together.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <functional>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {

Transform::Transform() {
    isTransform_ = true;
}

// Invariant: the descendants of a dirty transform are dirty too (a child is refreshed only
// through its parent), so marking can stop at the first transform that is dirty already.
void Transform::markDirty() {
    if (dirty_) return;
    dirty_ = true;
    // Set just on the change from clean to dirty, so a watcher hears nothing more until the matrix
    // has been read again.
    if (poseFlags_) (*poseFlags_)[poseSlot_] = 1;
    for (Transform* c : children_)
        c->markDirty();
}

// Keeps the pointer and writes through it unchecked: the vector must outlive the watch and have an
// element at `slot`.
void Transform::watchPose(std::vector<std::uint8_t>* flags, std::uint32_t slot) {
    poseFlags_ = flags;
    poseSlot_ = slot;
    (*flags)[slot] = 1;  // the watcher has not seen the pose yet
}

void Transform::refreshWorld() const {
    // Scale is applied first, then rotation, then translation. Under an unrotated parent at x = 10
    // with scale 2, a child at local x = 1 lands at 10 + 2 * 1 = 12.
    Mat4 local = glm::translate(Mat4(1.0f), localPos_) * glm::mat4_cast(localRot_) *
                 glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->localToWorldMatrix() * local;
        // Rotations are multiplied on their own because the matrix also carries scale.
        worldRot_ = parent_->rotation() * localRot_;
    } else {
        world_ = local;
        worldRot_ = localRot_;
    }
    dirty_ = false;
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) refreshWorld();
    return world_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

void Transform::setLocalPosition(const Vec3& p) {
    localPos_ = p;
    markDirty();
}
void Transform::setLocalRotation(const Quat& q) {
    // Normalized because the matrix conversion expects a unit quaternion.
    localRot_ = glm::normalize(q);
    markDirty();
}
void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markDirty();
}

Vec3 Transform::position() const {
    return Vec3(localToWorldMatrix()[3]);
}

// The reverse of refreshWorld: with that parent at x = 10 and scale 2, world x = 12 is stored as
// local x = 1.
void Transform::setPosition(const Vec3& p) {
    if (parent_)
        setLocalPosition(Vec3(parent_->worldToLocalMatrix() * Vec4(p, 1.0f)));
    else
        setLocalPosition(p);
}

Quat Transform::rotation() const {
    if (dirty_) refreshWorld();
    return worldRot_;
}

void Transform::setRotation(const Quat& q) {
    if (parent_)
        setLocalRotation(glm::inverse(parent_->rotation()) * q);
    else
        setLocalRotation(q);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::lookAt(const Vec3& target, const Vec3& upDir) {
    Vec3 d = target - position();
    // Target and position practically coincide, so there is no direction to face and the rotation
    // is left alone.
    if (glm::length(d) < 1e-6f) return;
    setRotation(math::lookRotation(d, upDir));
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::inverseTransformDirection(const Vec3& world) const {
    // Uses rotation alone, so position and scale do not matter and the length is kept.
    return glm::inverse(rotation()) * world;
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject().name() == childName) return c;
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform, so it is true for itself; setParent relies on that to refuse an
    // object as its own parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Does not mark anything dirty; setParent does so once the new link is in place.
void Transform::detachFromParent() {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    parent_ = nullptr;
}

void Transform::setParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::error("cannot parent '{}' under its own descendant '{}'", gameObject().name(),
                   newParent->gameObject().name());
        return;
    }
    // Read before detaching, while the old parent chain still defines the world pose.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    if (keepWorld) {
        if (parent_) {
            Vec3 ps = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's
            // scale is 0, the world value is kept instead of dividing by zero.
            auto safeDiv = [](float a, float b) { return b == 0.0f ? a : a / b; };
            localScale_ = Vec3(safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z));
            localRot_ = glm::normalize(glm::inverse(parent_->rotation()) * wr);
            localPos_ = Vec3(parent_->worldToLocalMatrix() * Vec4(wp, 1.0f));
        } else {
            localScale_ = ws;
            localRot_ = wr;
            localPos_ = wp;
        }
    }
    dirty_ = false;  // force the walk: the new parent's chain may be clean while we were dirty
    markDirty();
    // Whether the object is active in the hierarchy depends on its ancestors, which have just
    // changed.
    gameObject().refreshActiveInHierarchy();
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& v = parent_->children_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Clamped after the removal, so the size no longer counts this transform: among 4 siblings,
    // index 9 becomes 3, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

void Transform::setAsLastSibling() {
    // Any index past the end is clamped to the last place.
    setSiblingIndex(1 << 30);
}
void Transform::setAsFirstSibling() {
    setSiblingIndex(0);
}

}  // namespace eng
