#pragma once
// F3 shows and hides the debug overlay.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace game {
class DebugTool;
}

namespace content {

class DebugToggle : public eng::Component {
public:
    eng::Ref<game::DebugTool> overlay;
    void update() override;
};

}  // namespace content
