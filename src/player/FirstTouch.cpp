/*
 * Joins the finger-down channel at start and switches its own object off when a finger lands.
 */
#include "player/FirstTouch.h"

#include "platform/input/Touch.h"

namespace game {

void FirstTouch::start() {
    eng::Touch::onFingerDown.join(this, "Deactive", [this](const eng::Finger& f) { Deactive(f); });
}

void FirstTouch::Deactive(const eng::Finger&) {
    gameObject().setActive(false);
}

}  // namespace game
