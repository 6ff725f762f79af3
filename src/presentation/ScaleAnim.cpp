/*
 * Starts one ping-pong scale tween and does no per-frame work itself.
 */
#include "presentation/ScaleAnim.h"

#include "platform/tween/Tweens.h"

namespace game {

void ScaleAnim::start() {
    eng::Tweens::scale(transform(), _targetScale, _duration).pingPong();
}

}  // namespace game
