/*
 * Clamps the alpha to 0..1, so nested groups can only fade further.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/base/Math.h"

namespace eng {

void CanvasGroup::setAlpha(float a) {
    alpha_ = math::clamp01(a);
}

}  // namespace eng
