#pragma once
// A camera zone: when the player walks in, the camera switches.
#include "core/GameObjects.h"

namespace game {

class TriggerArea : public Component {
public:
    int _id = 0;
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
