/*
 * On awake, gives the input system a UI hit test and joins its pointer events, passing each phase
 * on to the matching UI call. The pointer's id travels along with the position, so the UI can tell
 * several fingers apart.
 */
#include "content/UiInputBridge.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/UiEvents.h"

namespace content {

void UiInputBridge::awake() {
    auto& input = eng::InputSystem::get();
    input.setIsOverUi([](eng::Vec2 p) { return eng::UiEvents::isPointerOverUi(p); });
    input.pointerEvents().join(this, "ToUi", [](const eng::PointerEvent& e) {
        // Other buttons are dropped before the switch, so a right click presses nothing through
        // this bridge.
        if (e.button != eng::kMouseLeft) return;
        switch (e.phase) {
            case eng::PointerEvent::Phase::Down:
                eng::UiEvents::pointerDown(e.position, e.pointerId);
                break;
            case eng::PointerEvent::Phase::Move:
                eng::UiEvents::pointerMove(e.position, e.pointerId);
                break;
            case eng::PointerEvent::Phase::Up:
                eng::UiEvents::pointerUp(e.position, e.pointerId);
                break;
        }
    });
}

}  // namespace content
