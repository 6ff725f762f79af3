#pragma once
// The start panel's shot: while the round has not started, a camera over the first army (a
// little ahead of the player, looking down the field), so the start panel shows what there is
// to squash. When the round starts it steps aside and the camera brain eases back to the
// follow shot behind the player.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class VirtualCamera;
}

namespace content {

class StartShot : public eng::Component {
public:
    eng::Ref<eng::VirtualCamera> shot;
    int livePriority = 5;

    void start() override;
    void update() override;
};

}  // namespace content
