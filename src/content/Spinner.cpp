/*
 * Advances an angle about local z each frame, wrapped by fmod: -350 less 20 gives -10.
 */
#include "content/Spinner.h"

#include <cmath>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace content {

void Spinner::update() {
    angle_ = std::fmod(angle_ + degreesPerSecond * eng::Time::unscaledDeltaTime(), 360.0f);
    transform().setLocalEulerAngles(eng::Vec3(0.0f, 0.0f, angle_));
}

}  // namespace content
