#include "world/InteractableDoor.h"

#include "platform/animation/Animator.h"
#include "player/PlayerAnimatorController.h"
#include "player/TriggerPlayer.h"
#include "world/LevelProgress.h"
#include "world/TriggerDoor.h"

namespace game {

void InteractableDoor::start() {
    TriggerPlayer::OnResetTrigger.join(this, "ActiveBackFence", [this](GameObject*) { ActiveBackFence(); });
    if (_startOfGame) {
        ActiveBackFence();
        _startOfGame = false;
    }
    TriggerDoor::DoorExited.join(this, "CloseDoor", [this](int i) { CloseDoor(i); });
    TriggerDoor::DoorEntered.join(this, "OpenDoor", [this](int i) { OpenDoor(i); });
}

void InteractableDoor::onEnable() {
    // Joined on every enabling, as the design has it; only the level restart empties it. The
    // extra joins open the same door again, which changes nothing.
    LevelProgress::OnFinishLevelForOpeningDoor.join(this, "OpenLastDoor", [this] { OpenLastDoor(); });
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
