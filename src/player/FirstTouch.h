#pragma once
// Hides its object at the player's first touch.
#include "core/GameObjects.h"
#include "platform/input/Finger.h"

namespace game {

class FirstTouch : public Component {
public:
    void start() override;
    void Deactive(const eng::Finger& finger);
};

}  // namespace game
