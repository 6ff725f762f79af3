/*
 * Two paths lead to StartRound, the pointer event and the per-frame poll. It asks the UI manager
 * to start the round, then switches this object off.
 */
#include "presentation/UiTapToStart.h"

#include "core/Services.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "presentation/UiManager.h"

namespace game {
namespace {
bool anyPress() {
    using eng::Input;
    if (Input::anyKeyDown()) return true;
    for (int b = 0; b < 3; ++b)  // the mouse's buttons; the first finger is button 0
        if (Input::getMouseButtonDown(b)) return true;
    for (int b = 0; b < eng::kGamepadButtonCount; ++b)
        if (Input::getGamepadButtonDown(static_cast<eng::GamepadButton>(b))) return true;
    return false;
}
}  // namespace

void UiTapToStart::onPointerDown(const eng::PointerEventData& /*e*/) {
    StartRound();
}

void UiTapToStart::update() {
    const eng::Joystick* stick = _joystick.get();
    // The stick link may be empty, so it is tested first. The comparison is with exact zero, so
    // the slightest push counts as a press.
    if (anyPress() || (stick && stick->axes() != Vec2(0.0f))) StartRound();
}

void UiTapToStart::StartRound() {
    auto* service = UIService::Instance.get();
    if (UiManager* ui = service ? service->uiManager.get() : nullptr) ui->OnStartBtnClicked();
    gameObject().setActive(false);
}

}  // namespace game
