#pragma once
// Helpers for scenario tests on the game scene: the player, the joystick, goblins.
#include "content/Templates.h"
#include "core/GameFlowService.h"
#include "goblins/EnemyStateMachine.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/World.h"
#include "player/EnemyDistanceController.h"
#include "player/PlayerStateMachine.h"

namespace test {

inline game::PlayerStateMachine& player() {
    return game::GameFlowService::Instance->PlayerStateMachine.require();
}
inline eng::Vec3 playerPosition() {
    return player().TransformPlayer().position();
}
inline const char* playerState() {
    return player().PlayerCurrentState()->Name();
}

// Holds the joystick at these axes (through the same path as real input) until released.
inline void stick(eng::Vec2 axes) {
    eng::InputSystem::get().setJoystickOverride(axes);
}
inline void releaseStick() {
    eng::InputSystem::get().setJoystickOverride(std::nullopt);
}

// A real goblin from the template, standing at a world position.
inline game::EnemyStateMachine* spawnGoblin(const eng::Vec3& at) {
    eng::GameObject* go = eng::instantiate(content::goblinPrefab(), at, eng::math::identity());
    return go->getComponent<game::EnemyStateMachine>();
}

}  // namespace test
