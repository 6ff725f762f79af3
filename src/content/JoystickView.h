#pragma once
// Draws the floating joystick: a ring where the finger went down and a knob that follows it.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class Joystick;
class Image;
}  // namespace eng

namespace content {

class JoystickView : public eng::Component {
public:
    eng::Ref<eng::Joystick> joystick;
    eng::Ref<eng::Image> base;
    eng::Ref<eng::Image> knob;

    void lateUpdate() override;
};

}  // namespace content
