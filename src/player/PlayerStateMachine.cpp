/*
 * Drives the player through state objects and offers them shared actions: moving, jumping,
 * stunning and switching the hammer's collider. awake builds the factory and enters the first
 * state; start checks the links and joins the rage channel. Each update then advances a stun, runs
 * the current state and frees the states it replaced.
 */
#include "player/PlayerStateMachine.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/Links.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tweens.h"
#include "player/BigerScaleOfCone.h"
#include "player/Booster.h"
#include "player/EnemyDistanceController.h"
#include "player/JoyStickReader.h"
#include "player/PlayerAnimatorController.h"

namespace game {

PlayerStateMachine::PlayerStateMachine() {
    defineOperation("ActivateHammerCollider", [this] { ActivateHammerCollider(); });
    defineOperation("OnAttackFinished", [this] { OnAttackFinished(); });
    defineOperation("DeactiveHammerCollider", [this] { DeactiveHammerCollider(); });
    defineOperation("Jump", [this] { Jump(); });
}

game::EnemyDistanceController& PlayerStateMachine::EnemyDistanceController() const {
    return _enemyDistanceController.require();
}

eng::Joystick* PlayerStateMachine::JoyStick() const {
    return _joystick.get();
}

// The old state is parked, not destroyed, because the switch may come from inside its own
// UpdateState; update clears retired_ once that call has returned. EnterState is not called here,
// so the caller must do it.
void PlayerStateMachine::PlayerCurrentState(std::unique_ptr<PlayerBaseState> s) {
    if (current_) retired_.push_back(std::move(current_));
    current_ = std::move(s);
}

void PlayerStateMachine::awake() {
    _playerStateFactory = std::make_unique<PlayerStateFactory>(*this);
    PlayerCurrentState(_playerStateFactory->Move());
    current_->EnterState();
}

void PlayerStateMachine::start() {
    if (!Links::check(*this, {{"JoyStickReader", bool(JoyStickReader)},
                              {"_joystick", bool(_joystick)},
                              {"_characterController", bool(_characterController)},
                              {"Character", bool(Character)},
                              {"_enemyDistanceController", bool(_enemyDistanceController)},
                              {"PlayerAnimator", bool(PlayerAnimator)},
                              {"_biggerScaleOfCone", bool(_biggerScaleOfCone)},
                              {"ColliderHammer", bool(ColliderHammer)},
                              {"_transformPlayer", bool(_transformPlayer)}}))
        return;
    _speed = _normalSpeed;
    startPose = transform().position();
    Booster::OnRageMode.join(this, "ActivateBoostMode", [this](bool x) { ActivateBoostMode(x); });
    eng::Time::setTargetFrameRate(60);
}

void PlayerStateMachine::update() {
    if (_stunLeft > 0.0f) {
        const float dt = eng::Time::deltaTime();
        // The last step is cut to the knock time left, so the slide covers the same distance at
        // any frame rate: with 0.1 s frames the steps are 0.1, 0.1 and 0.05 s.
        const float slide = std::min(dt, std::max(_knockLeft, 0.0f));
        _stunLeft -= dt;
        _knockLeft -= dt;
        if (_characterController && slide > 0.0f) _characterController->move(_knockVelocity * slide);
    }
    if (current_) current_->UpdateState();
    retired_.clear();
}

// Booster raises false on every update with an empty bar, so the speed is set outright and
// repeated calls do no harm.
void PlayerStateMachine::ActivateBoostMode(bool x) {
    if (PlayerAnimator) PlayerAnimator->ChangeSpeed(x ? 2.0f : 1.0f);
}

void PlayerStateMachine::ActivateHammerCollider() {
    // A call that arrives outside the attack state must not arm the hammer; switching it off has
    // no such condition.
    if (_isInAttackState && ColliderHammer) ColliderHammer->setEnabled(true);
}

void PlayerStateMachine::OnAttackFinished() {
    _isAttackFinished = true;
    if (ColliderHammer) ColliderHammer->setEnabled(false);
}

void PlayerStateMachine::DeactiveHammerCollider() {
    if (ColliderHammer) ColliderHammer->setEnabled(false);
}

void PlayerStateMachine::Jump() {
    Transform& t = transform();
    // Measured from the start height, not the current one, so a jump begun in mid-air does not
    // climb higher.
    const float base = startPose.y;
    eng::Tweens::moveY(t, base + 0.25f, 0.2f).setEase(eng::Ease::InOutBounce).onComplete([&t, base] {
        eng::Tweens::moveY(t, base, 0.2f);
    });
}

bool PlayerStateMachine::WaitingForRound() const {
    GameFlowService* flow = GameFlowService::Instance.get();
    GameEvents* events = flow ? flow->gameEvents.get() : nullptr;
    // Without the flow service or its events nothing is waited for, and the player can move.
    return events && !events->RoundStarted();
}

Vec2 PlayerStateMachine::JoystickAxes() const {
    eng::Joystick* j = _joystick.get();
    if (!j || WaitingForRound()) return Vec2(0.0f);
    return j->axes();
}

bool PlayerStateMachine::JoystickOffCentre() const {
    Vec2 a = JoystickAxes();
    return a.x + a.y != 0.0f;
}

// Spreads the horizontal part of knock over 0.25 s: a knock of 1 along x becomes 4 units per
// second. The slide runs only while the stun lasts, so a shorter stun cuts it off. A new stun
// replaces the one in progress.
void PlayerStateMachine::Stun(float seconds, const Vec3& knock) {
    constexpr float kKnockTime = 0.25f;
    _stunLeft = std::max(seconds, 0.0f);
    _knockLeft = kKnockTime;
    _knockVelocity = Vec3(knock.x, 0.0f, knock.z) / kKnockTime;
}

void PlayerStateMachine::MoveCharacter() {
    if (Stunned()) return;  // the knock-back moves the player meanwhile
    const float dt = eng::Time::deltaTime();
    Vec3 d = JoyStickReader && !WaitingForRound() ? JoyStickReader->Dir() : Vec3(0.0f);
    if (_characterController) _characterController->move(Vec3(d.x * _speed * dt, 0.0f, d.z * _speed * dt));
    // With no input the character keeps its facing; looking at its own position would give no
    // direction.
    if (Character && glm::length(d) > 0.0f) Character->lookAt(Character->position() + d);
}

}  // namespace game
