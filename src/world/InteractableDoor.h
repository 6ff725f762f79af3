#pragma once
// Opens and closes the door animators by door number, opens door 1 once the level's coin target
// is reached, and raises the fence behind the player when a new area is entered. Door 1 stays
// open from the level's finish until the next area's reset area: leaving its trigger (to sell
// what is left, say) does not shut the player in a finished level.
#include <vector>

#include "core/GameObjects.h"

namespace eng {
class Animator;
}

namespace game {

class PlayerAnimatorController;

class InteractableDoor : public Component {
public:
    static inline bool _startOfGame = true;
    static inline const StaticReset _startOfGameReset{[] { _startOfGame = true; }};

    // Door 1 opened by the coin target; it stays open until the next area is entered.
    bool opened = false;
    int _stage = 0;
    float _duration = 0.0f;
    Vec3 _target{0.0f};
    bool _isItOpened = false;
    // A holder pointed at the door animator to drive.
    Ref<game::PlayerAnimatorController> _animator;
    // The door animators, by door number (entry 0 unused when the doors count from 1).
    std::vector<Ref<eng::Animator>> _animators;
    Ref<GameObject> _backFence;

    void start() override;
    void onEnable() override;
    // A passed area's doors stop listening; they join again if it ever comes back.
    void onDisable() override;

    void OpenDoor(int i);
    void CloseDoor(int i);
    void ActiveBackFence();
    // Raises the finished-level channel with 1; for a scene binding.
    void Triggeri();

private:
    void OpenLastDoor();
    void SetOpen(int i, bool open);
    void joinDoorChannels();
    void OnNextAreaEntered();
    bool _started = false;
};

}  // namespace game
