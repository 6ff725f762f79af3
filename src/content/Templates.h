#pragma once
// The game's templates: the player (built in the scene), the goblin with its body, the army and
// the level area. Values come from the tuning.
#include "platform/scene/Prefab.h"

namespace eng {
class GameObject;
class Image;
class Joystick;
}  // namespace eng

namespace game {
class PlayerStateMachine;
class HammerController;
class Booster;
class PlayerInput;
class JoystickInput;
class InputController;
}  // namespace game

namespace content {

struct PlayerParts {
    eng::GameObject* root = nullptr;
    game::PlayerStateMachine* stateMachine = nullptr;
    game::HammerController* hammer = nullptr;
    game::PlayerInput* input = nullptr;
    game::JoystickInput* joystickInput = nullptr;
};

// The player with its colliders, triggers, hammer pivot and animator. The joystick, the goblin
// renderer that sizes the hammer, and the rage bar are scene parts handed in.
PlayerParts buildPlayer(eng::Joystick* joystick);

const eng::Prefab& goblinPrefab();
const eng::Prefab& armyPrefab();
const eng::Prefab& areaPrefab();

// A hidden goblin renderer whose width sizes the hammer's reach.
eng::GameObject* buildReferenceGoblin();

}  // namespace content
