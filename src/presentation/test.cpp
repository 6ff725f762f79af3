/*
 * Aims the object at the player once, keeps the resulting y angle and reapplies it with fixed x
 * and z each frame.
 */
#include "presentation/test.h"

#include "core/GameFlowService.h"
#include "player/PlayerStateMachine.h"

namespace game {

void test::start() {
    GameFlowService* flow = GameFlowService::Instance.get();
    PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    if (player)
        transform().lookAt(player->TransformPlayer(), Vec3(0.0f, 1.0f, 0.0f));
    else
        eng::Log::warn("test on '{}' finds no player to face", name());
    // With no player found, this is the y angle the object already had.
    _yaw = transform().eulerAngles().y;
}

void test::update() {
    transform().setEulerAngles(Vec3(-90.0f, _yaw, 90.0f));
}

}  // namespace game
