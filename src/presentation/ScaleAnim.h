#pragma once
// An endless pulse: the object's scale goes to _targetScale over _duration and back, for ever.
#include "core/GameObjects.h"

namespace game {

class ScaleAnim : public Component {
public:
    float _duration = 0.6f;
    Vec3 _targetScale{1.1f};

    void start() override;
};

}  // namespace game
