#pragma once
// On the win panel: when it shows, the UI manager counts its coin label up.
#include "platform/scene/Component.h"

namespace content {

class WinCountUp : public eng::Component {
public:
    void onEnable() override;
};

}  // namespace content
