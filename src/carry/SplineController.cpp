/*
 * Takes one carrier from the pool at this object's position, or just warns when no template is
 * set.
 */
#include "carry/SplineController.h"

#include "platform/pool/ObjectPool.h"

namespace game {

void SplineController::Spawn() {
    if (!_moverViaSpline) {
        eng::Log::warn("SplineController has no carrier template");
        return;
    }
    eng::ObjectPool::current().take(*_moverViaSpline, transform().position(), eng::math::identity());
}

}  // namespace game
