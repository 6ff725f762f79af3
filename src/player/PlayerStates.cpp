/*
 * Runs the behaviour of the three player states against the shared state machine. Idle and move
 * both give way to attack once enemies are close, idle also gives way to move when the joystick
 * leaves its centre, and attack returns to idle when nobody is near. A switch calls the old
 * state's ExitState, installs the new state and then enters it, so speed, flags and animation set
 * by one state are undone before the next sets its own.
 */
#include "player/PlayerStates.h"

#include <cmath>

#include "core/GameFlowService.h"
#include "platform/physics/Collider.h"
#include "player/BigerScaleOfCone.h"
#include "player/Booster.h"
#include "player/EnemyDistanceController.h"
#include "player/PlayerAnimatorController.h"
#include "player/PlayerStateMachine.h"

namespace game {

void PlayerBaseState::SwitchState(std::unique_ptr<PlayerBaseState> newState) {
    // Taken before the move, which leaves newState empty; the machine owns the state from then on.
    PlayerBaseState* raw = newState.get();
    _ctx->PlayerCurrentState(std::move(newState));
    raw->EnterState();
}

std::unique_ptr<PlayerBaseState> PlayerStateFactory::Idle() {
    return std::make_unique<PlayerIdleState>(*_ctx, *this);
}
std::unique_ptr<PlayerBaseState> PlayerStateFactory::Move() {
    return std::make_unique<PlayerMoveState>(*_ctx, *this);
}
std::unique_ptr<PlayerBaseState> PlayerStateFactory::Attack() {
    return std::make_unique<PlayerAttackState>(*_ctx, *this);
}

void PlayerIdleState::CheckSwitchState() {
    // Enemies are tested first, so a close enemy wins even while the joystick is pushed.
    if (_ctx->EnemyDistanceController().AreTheyClose()) {
        ExitState();
        SwitchState(_factory->Attack());
    } else if (_ctx->JoystickOffCentre()) {
        ExitState();
        SwitchState(_factory->Move());
    }
}

void PlayerMoveState::UpdateState() {
    _ctx->MoveCharacter();
    Vec2 a = _ctx->JoystickAxes();
    // The larger axis sets the animation speed: axes (0.3, -0.8) with a ratio of 1 give 0.8.
    if (_ctx->PlayerAnimator)
        _ctx->PlayerAnimator->SetMoveSpeedAnimation(std::max(std::abs(a.y), std::abs(a.x)) *
                                                    _ctx->ChangeJoystickToAnimSpeedRatio);
    CheckSwitchState();
}

void PlayerMoveState::ExitState() {
    if (_ctx->PlayerAnimator) _ctx->PlayerAnimator->SetMoveSpeedAnimation(0.0f);
}

void PlayerMoveState::CheckSwitchState() {
    if (_ctx->EnemyDistanceController().AreTheyClose()) {
        ExitState();
        SwitchState(_factory->Attack());
    }
}

void PlayerAttackState::EnterState() {
    _ctx->Speed(2.0f);
    // Cleared on entry so that a finish left over from an earlier attack does not count for this
    // one.
    _ctx->_isAttackFinished = false;
    _ctx->IsInAttackState(true);
    if (_ctx->PlayerAnimator) _ctx->PlayerAnimator->PlayAttackAnimation(true, "Attack");
}

void PlayerAttackState::UpdateState() {
    _ctx->MoveCharacter();
    BigerScaleOfCone* cone = _ctx->BiggerScaleOfCone();
    if (_ctx->JoystickOffCentre()) {
        if (cone) cone->BiggingScale();
        if (_ctx->PlayerAnimator) _ctx->PlayerAnimator->PlayAttackAnimation(true, "Run");
    } else if (_ctx->IsAttackFinished()) {
        if (cone) cone->ResetScale();
        if (_ctx->PlayerAnimator) _ctx->PlayerAnimator->PlayAttackAnimation(false, "Run");
    }
    CheckSwitchState();
}

void PlayerAttackState::CheckSwitchState() {
    if (!_ctx->EnemyDistanceController().AreTheyClose()) {
        if (BigerScaleOfCone* cone = _ctx->BiggerScaleOfCone()) cone->ResetScale();
        ExitState();
        SwitchState(_factory->Idle());
    }
}

// The switch does not wait for the attack to finish, so everything it may have left on, the hammer
// collider included, is turned off here.
void PlayerAttackState::ExitState() {
    _ctx->Speed(_ctx->NormalSpeeed());
    if (BigerScaleOfCone* cone = _ctx->BiggerScaleOfCone()) cone->ResetScale();
    _ctx->IsInAttackState(false);
    if (auto* flow = GameFlowService::Instance.get())
        if (auto* booster = flow->Booster.get()) booster->IsItSuccefullHit(false);
    if (_ctx->ColliderHammer) _ctx->ColliderHammer->setEnabled(false);
    if (_ctx->PlayerAnimator) _ctx->PlayerAnimator->PlayAttackAnimation(false, "Attack");
}

}  // namespace game
