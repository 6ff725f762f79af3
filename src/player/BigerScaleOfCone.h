#pragma once
// Widens the hammer's reach while the player attacks on the move: the pivot grows a little while
// the visible cone, moved to the character, keeps its size.
#include "core/GameObjects.h"

namespace game {

class HammerController;

class BigerScaleOfCone : public Component {
public:
    Ref<game::HammerController> _hammer;
    Vec3 _startScale{1.0f};
    bool _big = false;

    void start() override;
    void BiggingScale();
    void ResetScale();
};

}  // namespace game
