/*
 * Flips the linked overlay between enabled and disabled on each F3 press, if one is linked.
 */
#include "content/DebugToggle.h"

#include "platform/input/Input.h"
#include "presentation/DebugTool.h"

namespace content {

void DebugToggle::update() {
    if (overlay && eng::Input::getKeyDown(eng::KeyCode::F3)) overlay->setEnabled(!overlay->enabled());
}

}  // namespace content
