#pragma once
// The level's end in view: when a level is finished, a camera over the finished area looks at
// door 1 (swinging open) and the cheering crowd beside it for `holdTime` seconds, the length of
// the "Level complete!" beat; then the camera brain eases back to the player, under the loading
// panel.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class VirtualCamera;
}

namespace content {

class LevelEndShot : public eng::Component {
public:
    eng::Ref<eng::VirtualCamera> shot;
    float holdTime = 1.5f;

    void start() override;
    void update() override;
    // Puts the shot over the area the player stands in and makes it live.
    void Show();

private:
    float left_ = 0.0f;
    bool ready_ = false;
};

}  // namespace content
