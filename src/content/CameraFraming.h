#pragma once
// Keeps what grows in view: the follow camera pulls back along its offset as the hammer and the
// stack on the player's back grow, so that the hammer's head never spans more than
// `hammerShare` of the screen's width and the top of the stack stays below the HUD. The hammer's
// reach and damage are untouched: only the camera moves. The distance eases toward its target
// over about `easeTime` seconds.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class Transform;
class VirtualCamera;
}  // namespace eng

namespace game {
class StackController;
}

namespace content {

class CameraFraming : public eng::Component {
public:
    eng::Ref<eng::VirtualCamera> follow;
    // The hammer's head node, which the upgrades scale; the skins' heads hang under it.
    eng::Ref<eng::Transform> hammerHead;
    // The widest of the skins' heads across the handle at the node's scale 1 (the spiked head's
    // spike tips; the others are 0.8 to 0.9 m).
    float headWidth = 1.0f;
    eng::Ref<game::StackController> stack;
    eng::Vec3 baseOffset{0.0f, 14.0f, -10.0f};
    float hammerShare = 0.5f;     // of the screen's width
    float stackTopShare = 0.72f;  // of the way from the screen's centre to its top edge
    float maxPullBack = 3.0f;     // times the base offset
    float easeTime = 0.8f;

    void start() override;
    void lateUpdate() override;

    // How far back (times the base offset) the camera needs to be for a hammer head this wide
    // and a stack this high above the player's feet, for a view whose half-angles have these
    // tangents across and up.
    float neededPullBack(float hammerWidth, float stackTop, float tanAcross, float tanUp) const;
    float pullBack() const { return pullBack_; }

private:
    float hammerWidth() const;
    float stackTop() const;
    float pullBack_ = 1.0f;
    bool ready_ = false;
};

}  // namespace content
