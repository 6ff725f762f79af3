/*
 * Sets one fixed rotation at start, replacing whatever the scene gave.
 */
#include "presentation/testt.h"

namespace game {

void testt::start() {
    transform().setEulerAngles(Vec3(0.0f, -180.0f, 0.0f));
}

}  // namespace game
