#pragma once
// On stack areas: notices the player and does nothing else.
#include "core/GameObjects.h"

namespace game {

class TriggerStackArea : public Component {
public:
    void onTriggerEnter(eng::Collider& other) override;
    // Whether the last contact was the player's.
    bool PlayerTouched() const { return playerTouched_; }

private:
    bool playerTouched_ = false;
};

}  // namespace game
