#pragma once
// The game's templates: the player (built in the scene), the goblin with its body, the army and
// the level area. Values come from the tuning.
#include "platform/scene/Prefab.h"

namespace eng {
class MeshRenderer;
class GameObject;
class Image;
class Joystick;
}  // namespace eng

namespace game {
class NewAreaChanger;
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
    eng::Transform* hammerHead = nullptr;  // the hammer's head node (the worn head under it), kept in view
};

// The player with its colliders, triggers, hammer pivot and animator. The joystick, the goblin
// renderer that sizes the hammer, and the rage bar are scene parts handed in.
PlayerParts buildPlayer(eng::Joystick* joystick);

const eng::Prefab& goblinPrefab();
const eng::Prefab& armyPrefab();
const eng::Prefab& areaPrefab();
// The area the player stands in: the active one whose stretch of z (from its back fence to the
// next area's) holds the player, else the newest active one; none before any is built.
const eng::GameObject* areaAround(const game::NewAreaChanger& areas, float playerZ);

// A hidden goblin renderer whose width sizes the hammer's reach.
eng::GameObject* buildReferenceGoblin();

}  // namespace content
