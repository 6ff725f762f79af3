#pragma once
// VirtualCamera: a camera "shot" that the CameraBrain on the real camera may take over. It
// follows a target at an offset with per-axis damping and may aim at a look-at target. The
// brain decides which one is live: the enabled one of highest priority (see CameraBrain).
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace eng {

class VirtualCamera : public Component {
public:
    VirtualCamera();
    ~VirtualCamera() override;

    int priority() const { return priority_; }
    void setPriority(int p) { priority_ = p; }

    // Follow: the camera's position is target position + offset (world axes).
    Transform* follow() const { return follow_.get(); }
    void setFollow(Transform* target) { follow_ = target; }
    const Vec3& followOffset() const { return offset_; }
    void setFollowOffset(const Vec3& o) { offset_ = o; }
    // Per-axis damping in seconds: roughly the time to close 99 % of a gap on that axis.
    // 0 snaps to the target every frame.
    const Vec3& damping() const { return damping_; }
    void setDamping(const Vec3& d);

    // Look-at: when set, the camera turns to face it every frame; else it keeps its rotation.
    Transform* lookAt() const { return lookAt_.get(); }
    void setLookAt(Transform* target) { lookAt_ = target; }

    // Field of view this shot asks for; 0 leaves the real camera's as it is.
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float degrees) { fov_ = degrees; }

    // Moves this virtual camera's own Transform one step toward its targets. The first step
    // after it is enabled (or after invalidate()) snaps, so a freshly placed shot never swoops.
    void advance(float dt);
    void invalidate() { stateValid_ = false; }

    // Order of the most recent enable; higher is more recent (ties in priority go to it).
    std::uint64_t activationOrder() const { return activation_; }

    void onEnable() override;

    static const std::vector<VirtualCamera*>& all();

private:
    int priority_ = 10;
    Ref<Transform> follow_;
    Ref<Transform> lookAt_;
    Vec3 offset_{0.0f};
    Vec3 damping_{0.0f};
    float fov_ = 0.0f;
    bool stateValid_ = false;
    std::uint64_t activation_ = 0;
};

}  // namespace eng
