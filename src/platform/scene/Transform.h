#pragma once
// Transform: local pose, parent and ordered children, and the world pose derived from them.
// World matrices are cached and refreshed lazily when a pose up the chain changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Transform final : public Component {
public:
    Transform();

    // Local pose (relative to the parent).
    const Vec3& localPosition() const { return localPos_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRot_; }
    void setLocalRotation(const Quat& q);
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return math::toEuler(localRot_); }
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::euler(degrees)); }

    // World pose.
    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return math::toEuler(rotation()); }
    void setEulerAngles(const Vec3& degrees) { setRotation(math::euler(degrees)); }
    // World scale, ignoring any shear from rotated non-uniform parents.
    Vec3 lossyScale() const;

    Vec3 forward() const { return math::forward(rotation()); }
    Vec3 right() const { return math::right(rotation()); }
    Vec3 up() const { return math::up(rotation()); }

    void translate(const Vec3& worldDelta) { setPosition(position() + worldDelta); }
    // Turns so that forward points at the target and up is as close to `up` as possible.
    void lookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
    void lookAt(const Transform& target, const Vec3& up = Vec3(0, 1, 0)) { lookAt(target.position(), up); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // keepWorld: the object stays where it is in the world; otherwise its local pose is kept.
    void setParent(Transform* newParent, bool keepWorld = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform& root();
    // First direct child with the given name.
    Transform* find(std::string_view childName) const;
    bool isChildOf(const Transform& other) const;

    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling();

    // A change flag for a module that mirrors world poses elsewhere (the physics world): while
    // watched, the transform sets (*flags)[slot] whenever its world pose may have changed (its
    // cached matrix goes stale). The module clears the flag once it has read the matrix, which
    // leaves the matrix fresh, so the next change sets the flag again.
    void watchPose(std::vector<std::uint8_t>* flags, std::uint32_t slot);
    void unwatchPose() { poseFlags_ = nullptr; }
    bool poseWatchedBy(const std::vector<std::uint8_t>* flags) const { return poseFlags_ == flags; }
    std::uint32_t poseSlot() const { return poseSlot_; }

private:
    friend class World;
    void markDirty();
    void refreshWorld() const;
    void detachFromParent();

    Vec3 localPos_{0.0f};
    Quat localRot_ = math::identity();
    Vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable Mat4 world_{1.0f};
    mutable Quat worldRot_ = math::identity();
    mutable bool dirty_ = true;
    std::vector<std::uint8_t>* poseFlags_ = nullptr;
    std::uint32_t poseSlot_ = 0;
};

}  // namespace eng
