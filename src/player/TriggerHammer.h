#pragma once
// The hammer's trigger: every goblin it begins to touch takes a hit.
#include "core/GameObjects.h"

namespace game {

class TriggerHammer : public Component {
public:
    static inline Channel<> OnEnemytriggered;
    void onTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
