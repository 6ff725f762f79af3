#include "world/InteractableDoor.h"

#include "platform/animation/Animator.h"
#include "player/PlayerAnimatorController.h"
#include "player/TriggerPlayer.h"
#include "world/LevelProgress.h"
#include "world/TriggerDoor.h"

namespace game {

void InteractableDoor::start() {
    _started = true;
    joinDoorChannels();
    if (_startOfGame) {
        ActiveBackFence();
        _startOfGame = false;
    }
}

void InteractableDoor::joinDoorChannels() {
    TriggerPlayer::OnResetTrigger.join(this, "ActiveBackFence", [this](GameObject*) { OnNextAreaEntered(); });
    TriggerDoor::DoorExited.join(this, "CloseDoor", [this](int i) { CloseDoor(i); });
    TriggerDoor::DoorEntered.join(this, "OpenDoor", [this](int i) { OpenDoor(i); });
}

void InteractableDoor::onEnable() {
    LevelProgress::OnFinishLevelForOpeningDoor.join(this, "OpenLastDoor", [this] { OpenLastDoor(); });
    if (_started) joinDoorChannels();  // back from a disable: start does not run again
}

void InteractableDoor::onDisable() {
    LevelProgress::OnFinishLevelForOpeningDoor.leave(this, "OpenLastDoor");
    TriggerPlayer::OnResetTrigger.leave(this, "ActiveBackFence");
    TriggerDoor::DoorExited.leave(this, "CloseDoor");
    TriggerDoor::DoorEntered.leave(this, "OpenDoor");
}

// The player has entered the next area: the fence behind them rises, and a door 1 that the coin
// target opened is that of a level left behind (or, when the old target was reached again
// meanwhile, of the level ahead, whose coins are not in yet): it shuts.
void InteractableDoor::OnNextAreaEntered() {
    ActiveBackFence();
    if (!opened) return;
    opened = false;
    SetOpen(1, false);
}

void InteractableDoor::SetOpen(int i, bool open) {
    if (i < 0 || i >= static_cast<int>(_animators.size()) || !_animators[static_cast<std::size_t>(i)]) {
        eng::Log::warn("InteractableDoor on '{}': no animator for door {}", name(), i);
        return;
    }
    eng::Animator* a = _animators[static_cast<std::size_t>(i)].get();
    if (PlayerAnimatorController* holder = _animator.get()) {
        holder->Animator(a);
        a = holder->Animator();
    }
    a->setBool("Open", open);
}

void InteractableDoor::OpenDoor(int i) {
    SetOpen(i, true);
}

void InteractableDoor::CloseDoor(int i) {
    if (i == 1 && opened) return;  // the way on stays open until the next area is entered
    SetOpen(i, false);
}

void InteractableDoor::OpenLastDoor() {
    opened = true;
    SetOpen(1, true);
}

void InteractableDoor::ActiveBackFence() {
    if (GameObject* fence = _backFence.get()) fence->setActive(true);
}

void InteractableDoor::Triggeri() {
    LevelProgress::OnFinishedLvl.raise(1);
}

}  // namespace game
