#pragma once
// A trigger volume at a door: tells every door holder when the player walks in and out. Door 1
// (the way onward) never opens by walking up to it; it opens when the level's coins are in.
#include "core/GameObjects.h"

namespace game {

class TriggerDoor : public Component {
public:
    static inline Channel<int> DoorEntered;
    static inline Channel<int> DoorExited;

    int _id = 0;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
};

}  // namespace game
