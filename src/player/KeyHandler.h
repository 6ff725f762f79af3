#pragma once
// Binds one keyboard key to scene event lists: went down, held, went up (all three can fire in
// one frame, in that order).
#include "core/SceneEventList.h"
#include "platform/input/KeyCode.h"

namespace game {

class KeyHandler : public Component {
public:
    eng::KeyCode key = eng::KeyCode::None;
    SceneEventList onKeyDown, onKey, onKeyUp;

    void update() override;
};

}  // namespace game
