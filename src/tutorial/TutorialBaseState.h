#pragma once
// One stage of the tutorial. Stages are made fresh by the factory for every switch; a stage
// that leaves through its own switch logic runs its ExitState itself, SwitchState does not.
#include <memory>

#include "core/GameObjects.h"

namespace game {

class TutiralStateMachine;
class TutorialStateFactory;

// Trackable: a stage joins channels as their owner, so a dropped stage is never called back.
class TutorialBaseState : public eng::Trackable {
public:
    TutorialBaseState(TutiralStateMachine& currentContex, TutorialStateFactory& factory)
        : _factory(&factory), _ctx(&currentContex) {}
    ~TutorialBaseState() override = default;

    virtual void EnterState() = 0;
    virtual void UpdateState() = 0;
    virtual void ExitState() = 0;
    virtual void CheckSwitchState() = 0;
    // For logs and the state dump.
    virtual const char* Name() const = 0;

protected:
    // Makes newState the machine's current stage and enters it.
    void SwitchState(std::unique_ptr<TutorialBaseState> newState);

    TutorialStateFactory* _factory;
    TutiralStateMachine* _ctx;
};

}  // namespace game
