#pragma once
// Turns its object round to (0, -180, 0) when it starts.
#include "core/GameObjects.h"

namespace game {

class testt : public Component {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;  // not used

    void start() override;
};

}  // namespace game
