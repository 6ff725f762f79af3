#pragma once
// Connects the input layer to the UI's event system: pointers reach buttons, and fingers that
// start on a button do not grab the joystick.
#include "platform/scene/Component.h"

namespace content {

class UiInputBridge : public eng::Component {
public:
    void awake() override;
};

}  // namespace content
