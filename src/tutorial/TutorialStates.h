#pragma once
// The six stages of the tutorial, in the order a first run meets them.
#include "tutorial/TutorialBaseState.h"

namespace game {

// 1: hit goblins until the stack is full (or bottles are already waiting).
class GoblinState final : public TutorialBaseState {
public:
    using TutorialBaseState::TutorialBaseState;
    void EnterState() override;
    void UpdateState() override { CheckSwitchState(); }
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "GoblinState"; }
};

// 2: bring the goblins to the juice maker.
class JuiceState final : public TutorialBaseState {
public:
    using TutorialBaseState::TutorialBaseState;
    bool firstState = false;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "JuiceState"; }
    void Check();
};

// 3: take the bottles.
class CollectBottleState final : public TutorialBaseState {
public:
    using TutorialBaseState::TutorialBaseState;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "CollectBottleState"; }
    void Check();
};

// 4: sell the bottles.
class SellBottleState final : public TutorialBaseState {
public:
    using TutorialBaseState::TutorialBaseState;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "SellBottleState"; }
    void Check();
    void ReachedSellArea(GameObject* area);
};

// 5: visit the forge.
class ForgeState final : public TutorialBaseState {
public:
    using TutorialBaseState::TutorialBaseState;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "ForgeState"; }
    void Check();
    void ReachedShopArea();
};

// 6: go on to the next area.
class NextStage final : public TutorialBaseState {
public:
    using TutorialBaseState::TutorialBaseState;
    bool x = false;
    void EnterState() override;
    void UpdateState() override;
    void ExitState() override;
    void CheckSwitchState() override;
    const char* Name() const override { return "NextStage"; }
    void Check();
    void ReachedNewAre(GameObject* area);
};

}  // namespace game
