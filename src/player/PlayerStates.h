/*
 * Declares the state interface and the factory that binds each new state to one state machine. A
 * state's UpdateState ends in CheckSwitchState, which may replace the state through SwitchState.
 * States and factory hold plain pointers to the machine and own neither it nor each other, so the
 * machine and the factory must outlive every state.
 */
#pragma once
// The player's states: idle, move and attack, made fresh by the factory for every switch.
#include <memory>

#include "core/GameObjects.h"

namespace game {

class PlayerStateMachine;
class PlayerStateFactory;

class PlayerBaseState {
public:
    PlayerBaseState(PlayerStateMachine& ctx, PlayerStateFactory& factory) : _factory(&factory), _ctx(&ctx) {}
    virtual ~PlayerBaseState() = default;

    // Called by SwitchState once the state is already current.
    virtual void EnterState() = 0;
    virtual void UpdateState() = 0;
    virtual void ExitState() = 0;
    // Comes last in an update, because after a switch this state has been exited and is no longer
    // current.
    virtual void CheckSwitchState() = 0;
    virtual const char* Name() const = 0;

    // Makes newState current and enters it; the caller exits the old state first.
    void SwitchState(std::unique_ptr<PlayerBaseState> newState);

protected:
    PlayerStateFactory* _factory;
    PlayerStateMachine* _ctx;
    PlayerBaseState* _currentSubState = nullptr;
};

class PlayerIdleState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void EnterState() override {}
    // Idle never calls MoveCharacter; movement begins with the update of the state that follows.
    void UpdateState() override { CheckSwitchState(); }
    void ExitState() override {}
    void CheckSwitchState() override;
    const char* Name() const override { return "idle"; }
};

class PlayerMoveState final : public PlayerBaseState {
public:
    static inline eng::Channel<eng::Vec3> OnPlayerStartMove;
    using PlayerBaseState::PlayerBaseState;
    void EnterState() override {}
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "move"; }
};

class PlayerAttackState final : public PlayerBaseState {
public:
    using PlayerBaseState::PlayerBaseState;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "attack"; }
};

class PlayerStateFactory {
public:
    explicit PlayerStateFactory(PlayerStateMachine& ctx) : _ctx(&ctx) {}
    std::unique_ptr<PlayerBaseState> Idle();
    std::unique_ptr<PlayerBaseState> Move();
    std::unique_ptr<PlayerBaseState> Attack();

private:
    PlayerStateMachine* _ctx;
};

}  // namespace game
