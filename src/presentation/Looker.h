#pragma once
// Turns its object toward the player once, when it starts (signs, cheering goblins); it does
// not follow the player afterwards.
#include "core/GameObjects.h"

namespace game {

class Looker : public Component {
public:
    void start() override;
};

}  // namespace game
