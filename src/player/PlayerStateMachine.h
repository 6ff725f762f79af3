#pragma once
// The player's state machine: idle, move and attack. It moves the character with its
// controller along the joystick direction and attacks on its own whenever a goblin is close.
#include <memory>
#include <vector>

#include "core/GameObjects.h"
#include "player/PlayerStates.h"

namespace eng {
class CharacterController;
class Collider;
class Joystick;
}  // namespace eng

namespace game {

class PlayerAnimatorController;
class EnemyDistanceController;
class JoyStickReader;
class BigerScaleOfCone;

class PlayerStateMachine : public Component {
public:
    static inline Channel<> OnAttackFired;

    Ref<game::PlayerAnimatorController> PlayerAnimator;
    float _speed = 0.0f;
    float _normalSpeed = 6.0f;
    Ref<eng::Collider> ColliderHammer;
    Ref<Transform> _transformPlayer;
    float ChangeJoystickToAnimSpeedRatio = 1.0f;
    Ref<Transform> Character;
    Ref<game::EnemyDistanceController> _enemyDistanceController;
    bool _isAttackFinished = false;
    Ref<game::JoyStickReader> JoyStickReader;
    Ref<eng::Joystick> _joystick;
    bool _isInAttackState = false;
    Vec3 startPose{0.0f};
    Ref<eng::CharacterController> _characterController;
    Ref<game::BigerScaleOfCone> _biggerScaleOfCone;

    PlayerStateMachine();

    // Properties.
    float Speed() const { return _speed; }
    void Speed(float s) { _speed = s; }
    float NormalSpeeed() const { return _normalSpeed; }
    Transform& TransformPlayer() const { return _transformPlayer ? *_transformPlayer : transform(); }
    game::EnemyDistanceController& EnemyDistanceController() const;
    bool IsAttackFinished() const { return _isAttackFinished; }
    void IsInAttackState(bool v) { _isInAttackState = v; }
    eng::Joystick* JoyStick() const;
    game::BigerScaleOfCone* BiggerScaleOfCone() const { return _biggerScaleOfCone.get(); }
    PlayerBaseState* PlayerCurrentState() const { return current_.get(); }
    void PlayerCurrentState(std::unique_ptr<PlayerBaseState> s);

    void awake() override;
    void start() override;
    void update() override;

    void ActivateBoostMode(bool x);
    void ActivateHammerCollider();
    void OnAttackFinished();
    void DeactiveHammerCollider();
    void Jump();

    // Knocked down: for `seconds` the joystick moves nothing and the player slides `knock`
    // (world metres) over the first quarter of a second.
    void Stun(float seconds, const Vec3& knock);
    bool Stunned() const { return _stunLeft > 0.0f; }

    // Shared by the move and attack states.
    void MoveCharacter();
    // The joystick counts as off-centre when the sum of its axes is not 0.
    bool JoystickOffCentre() const;
    // The joystick's axes; at rest until the round has started (the start panel is up).
    Vec2 JoystickAxes() const;

private:
    float _stunLeft = 0.0f;
    float _knockLeft = 0.0f;
    Vec3 _knockVelocity{0.0f};
    // The scene's round has not started yet: the player stands, whatever the input.
    bool WaitingForRound() const;
    std::unique_ptr<PlayerStateFactory> _playerStateFactory;
    std::unique_ptr<PlayerBaseState> current_;
    // States replaced during this frame's update; they may still be on the call stack.
    std::vector<std::unique_ptr<PlayerBaseState>> retired_;
};

}  // namespace game
