/*
 * Plays an endless up-and-down tween between the resting place, noted on the first enable only,
 * and a point `height` above it.
 */
#include "content/Bob.h"

#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace content {

void Bob::onEnable() {
    if (!haveRest_) {
        rest_ = transform().localPosition();
        haveRest_ = true;
    }
    transform().setLocalPosition(rest_);
    hop_ = eng::Tweens::localMove(transform(), rest_ + eng::Vec3(0.0f, height, 0.0f), period)
               .setEase(eng::Ease::InOutSine)
               .setDelay(delay)
               .pingPong();
}

void Bob::onDisable() {
    // Cancelled first, then put back, so a hop cut off in mid-air leaves no offset behind.
    hop_.cancel();
    if (haveRest_) transform().setLocalPosition(rest_);
}

}  // namespace content
