#pragma once
// The start panel's tap area: the first pointer down on it starts the round, then the area
// hides itself, so a round starts once per tap area. Any other press while it shows starts the
// round too: a tap or click outside it (beside the canvas on a wide window), a key, a gamepad
// button, or the joystick pushed by the keyboard, a gamepad's stick or a script. The player
// stands until then, so nothing moves or sells behind the start panel.
#include "core/GameObjects.h"
#include "platform/ui/PointerEvents.h"

namespace eng {
class Joystick;
}

namespace game {

class UiTapToStart : public Component, public eng::IPointerDownHandler {
public:
    Ref<eng::Joystick> _joystick;

    void onPointerDown(const eng::PointerEventData& e) override;
    void update() override;

private:
    void StartRound();
};

}  // namespace game
