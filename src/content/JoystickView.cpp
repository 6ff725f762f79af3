/*
 * Copies the joystick's visibility and its two screen positions onto the ring and knob images
 * every frame, in lateUpdate.
 */
#include "content/JoystickView.h"

#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace content {

void JoystickView::lateUpdate() {
    if (!joystick || !base || !knob) return;
    const bool show = joystick->visible();
    // Compared first, so setActive is called only when the state differs.
    if (base->gameObject().activeSelf() != show) base->gameObject().setActive(show);
    if (knob->gameObject().activeSelf() != show) knob->gameObject().setActive(show);
    if (!show) return;
    // A UI object's world position is its screen pixel.
    base->transform().setPosition(eng::Vec3(joystick->baseScreenPosition(), 0.0f));
    knob->transform().setPosition(eng::Vec3(joystick->knobScreenPosition(), 0.0f));
}

}  // namespace content
