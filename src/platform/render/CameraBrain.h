#pragma once
// CameraBrain: sits beside the real Camera and, every LateUpdate, drives it from the live
// virtual camera: among enabled virtual cameras on active objects, the highest priority wins;
// equal priorities go to the one enabled most recently (then to the one created first). Every
// candidate advances each frame so a shot switched back to is already in place. A change of
// live shot cuts, or blends over blendTime seconds when that is above 0.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {

class VirtualCamera;

class CameraBrain : public Component {
public:
    VirtualCamera* liveCamera() const { return live_.get(); }

    float blendTime() const { return blendTime_; }
    void setBlendTime(float seconds) { blendTime_ = seconds < 0.0f ? 0.0f : seconds; }
    bool isBlending() const { return blendLeft_ > 0.0f; }

    // One step of the brain; lateUpdate calls it with the frame's delta.
    void drive(float dt);

    void lateUpdate() override;

    // The virtual camera the brain would choose now.
    static VirtualCamera* chooseLive();

private:
    Ref<VirtualCamera> live_;
    float blendTime_ = 0.0f;
    float blendLeft_ = 0.0f;
    Vec3 blendFromPos_{0.0f};
    Quat blendFromRot_ = math::identity();
    float blendFromFov_ = 60.0f;
};

}  // namespace eng
