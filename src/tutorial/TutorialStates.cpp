/*
 * Carries out the six stages, which poll the probe at each update and, from selling on, also
 * listen to the player's trigger channels. A stage's key is normally set when its hint appears,
 * not when the player has done the task, so a restart does not repeat the hint. On entry the first
 * five pass straight on if their key is set. Leaving takes two steps, ExitState to drop markers
 * and channels and SwitchState to install the successor, and the old object stays alive until the
 * machine's next update.
 */
#include "tutorial/TutorialStates.h"

#include "player/TriggerPlayer.h"
#include "tutorial/TutiralStateMachine.h"
#include "tutorial/TutorialProbe.h"
#include "tutorial/TutorialStateFactory.h"

namespace game {
namespace {

// A stage that is already done hides the pointer before it hands over, so the stage it lands
// on decides what is shown (a returning player on the sell stage sees the pointer).
constexpr const char* kHandler = "tutorial";

}  // namespace

// ---- 1: goblins ----

void GoblinState::EnterState() {
    // These hand-overs nest: with keys 1 and 2 set and 3 clear, this call goes through the juice
    // stage and ends in the bottle stage.
    if (TutiralStateMachine::Key(1) != 0) {
        _ctx->ShowPointer(false);
        SwitchState(_factory->JuiceState());
        return;
    }
    TutiralStateMachine::SetKey(1);
    TutiralStateMachine::ShowMarker(_ctx->_targetGoblin, true);
    _ctx->PointAt(_ctx->_targetGoblin);
    // From the very first stage: a new player is shown the goblins at once.
    _ctx->ShowPointer(true);
}

void GoblinState::CheckSwitchState() {
    if (_ctx->Probe().goblinsCarried() >= _ctx->Probe().capacity()) {
        ExitState();
        SwitchState(_factory->JuiceState());
    } else if (_ctx->Probe().bottlesWaiting() > 0) {
        // Bottles already waiting make the juice hint pointless, so stage 2 is skipped;
        // CollectBottleState marks its key.
        ExitState();
        SwitchState(_factory->CollectBottle());
    }
}

void GoblinState::ExitState() {
    TutiralStateMachine::ShowMarker(_ctx->_targetGoblin, false);
}

// ---- 2: the juice maker ----

void JuiceState::EnterState() {
    if (TutiralStateMachine::Key(2) == 1) {
        _ctx->ShowPointer(false);
        SwitchState(_factory->CollectBottle());
        return;
    }
    // Stays true until goblins have been seen on the stack, so an empty stack on entry is not
    // taken for a delivery. With carried counts of 0, 3, 0 over three updates, the second clears
    // the flag and the third switches.
    firstState = true;
}

void JuiceState::UpdateState() {
    Check();
    CheckSwitchState();
}

void JuiceState::Check() {
    if (_ctx->Probe().goblinsCarried() <= 0) return;
    // Cleared ahead of the key test, since the switch depends on it whether or not the hint is
    // still to be shown.
    firstState = false;
    if (TutiralStateMachine::Key(2) != 0) return;
    _ctx->ShowPointer(true);
    TutiralStateMachine::SetKey(2);
    TutiralStateMachine::ShowMarker(_ctx->_targetJuice, true);
    _ctx->PointAt(_ctx->_targetJuice);
}

void JuiceState::CheckSwitchState() {
    if (!firstState && _ctx->Probe().goblinsCarried() <= 0) {
        ExitState();
        SwitchState(_factory->CollectBottle());
    }
}

void JuiceState::ExitState() {
    TutiralStateMachine::ShowMarker(_ctx->_targetJuice, false);
}

// ---- 3: the bottles ----

void CollectBottleState::EnterState() {
    // The goblin stage can come here directly, so key 2 is set here to keep a restart from going
    // back to the juice maker.
    TutiralStateMachine::SetKey(2);
    if (TutiralStateMachine::Key(3) == 1) {
        _ctx->ShowPointer(false);
        SwitchState(_factory->SellBottles());
    }
}

void CollectBottleState::UpdateState() {
    Check();
    CheckSwitchState();
}

void CollectBottleState::Check() {
    // The key doubles as a once-only latch: after the first bottles appear, later updates return
    // here.
    if (_ctx->Probe().bottlesWaiting() <= 0 || TutiralStateMachine::Key(3) != 0) return;
    TutiralStateMachine::SetKey(3);
    TutiralStateMachine::ShowMarker(_ctx->_targetCollectBottle, true);
    _ctx->PointAt(_ctx->_targetCollectBottle);
    _ctx->ShowPointer(true);
}

void CollectBottleState::CheckSwitchState() {
    if (_ctx->Probe().bottlesCarried() > 0) {
        ExitState();
        SwitchState(_factory->SellBottles());
    }
}

void CollectBottleState::ExitState() {
    TutiralStateMachine::ShowMarker(_ctx->_targetCollectBottle, false);
}

// ---- 4: selling ----

void SellBottleState::EnterState() {
    TriggerPlayer::OnExchangeAreaTriggered.join(this, kHandler,
                                                [this](GameObject* area) { ReachedSellArea(area); });
    _ctx->ShowPointer(true);
    if (TutiralStateMachine::Key(4) == 1) {
        _ctx->ShowPointer(false);
        // The handler must be dropped by hand, because this object lives on until the next update
        // and would still be called when the player enters an area.
        TriggerPlayer::OnExchangeAreaTriggered.leave(this, kHandler);
        SwitchState(_factory->Forge());
    }
}

void SellBottleState::UpdateState() {
    Check();
    CheckSwitchState();
}

void SellBottleState::Check() {
    if (_ctx->Probe().bottlesCarried() <= 0 || TutiralStateMachine::Key(4) != 0) return;
    _ctx->ShowPointer(true);
    TutiralStateMachine::SetKey(4);
    TutiralStateMachine::ShowMarker(_ctx->_targetSell, true);
    _ctx->PointAt(_ctx->_targetSell);
}

void SellBottleState::CheckSwitchState() {
    // Coins alone decide this, so the stage can also end without the player reaching the sell
    // area.
    if (_ctx->Probe().someUpgradeAffordable()) {
        ExitState();
        SwitchState(_factory->Forge());
    }
}

void SellBottleState::ReachedSellArea(GameObject* area) {
    // The channel passes the area that was entered; one without this tag leaves the stage as it
    // is.
    if (!area || !area->compareTag("ExchangeArea")) return;
    TutiralStateMachine::SetKey(4);
    // The switch comes before this stage's own clean-up, which works because the machine retires
    // the stage instead of destroying it. ForgeState's entry does not show the pointer, so hiding
    // it afterwards undoes nothing.
    SwitchState(_factory->Forge());
    _ctx->ShowPointer(false);
    ExitState();
}

void SellBottleState::ExitState() {
    TriggerPlayer::OnExchangeAreaTriggered.leave(this, kHandler);
    TutiralStateMachine::ShowMarker(_ctx->_targetSell, false);
}

// ---- 5: the forge ----

void ForgeState::EnterState() {
    TriggerPlayer::OnShopAreaTriggered.join(this, kHandler, [this] { ReachedShopArea(); });
    if (TutiralStateMachine::Key(5) == 1) {
        _ctx->ShowPointer(false);
        TriggerPlayer::OnShopAreaTriggered.leave(this, kHandler);
        SwitchState(_factory->NextState());
    }
}

void ForgeState::UpdateState() {
    Check();
    CheckSwitchState();
}

void ForgeState::Check() {
    for (int i = 0; i < 3; ++i) {
        // The first affordable slot sets key 5, which keeps the remaining slots from repeating the
        // hint.
        if (_ctx->Probe().affordable(i) && TutiralStateMachine::Key(5) == 0) {
            TutiralStateMachine::SetKey(5);
            TutiralStateMachine::ShowMarker(_ctx->_targetForge, true);
            _ctx->PointAt(_ctx->_targetForge);
            _ctx->ShowPointer(true);
        }
    }
}

void ForgeState::CheckSwitchState() {
    // A finished level ends this stage even if the forge was never visited or its hint never
    // shown; key 5 then keeps its value for NextStage to read.
    if (_ctx->Probe().stageFinished()) {
        ExitState();
        SwitchState(_factory->NextState());
    }
}

void ForgeState::ReachedShopArea() {
    // Must come before the switch: NextStage copies key 5 on entry, and a 0 there would let it
    // send the player back to the forge.
    TutiralStateMachine::SetKey(5);
    SwitchState(_factory->NextState());
    ExitState();
    _ctx->ShowPointer(false);
}

void ForgeState::ExitState() {
    TriggerPlayer::OnShopAreaTriggered.leave(this, kHandler);
    TutiralStateMachine::ShowMarker(_ctx->_targetForge, false);
}

// ---- 6: the next area ----

void NextStage::EnterState() {
    // Remembers whether the forge hint had been dealt with on arrival: 1 keeps the player here, 0
    // allows a return to the forge once an upgrade is affordable.
    _ctx->Savedvalue = static_cast<float>(TutiralStateMachine::Key(5));
    TriggerPlayer::OnResetTrigger.join(this, kHandler, [this](GameObject* area) { ReachedNewAre(area); });
}

void NextStage::UpdateState() {
    Check();
    CheckSwitchState();
}

void NextStage::Check() {
    // x lets the part below run once per stage object, at the first update that finds the level
    // finished.
    if (x || !_ctx->Probe().stageFinished()) return;
    x = true;
    if (TutiralStateMachine::Key(6) != 1) {
        TutiralStateMachine::SetKey(6);
        _ctx->ShowPointer(true);
        _ctx->PointAt(_ctx->_targetNextStage);
        TutiralStateMachine::ShowMarker(_ctx->_targetNextStage, true);
    } else {
        _ctx->ShowPointer(false);
    }
}

void NextStage::CheckSwitchState() {
    if (_ctx->Probe().someUpgradeAffordable() && _ctx->Savedvalue == 0.0f) {
        ExitState();
        SwitchState(_factory->Forge());
    }
}

void NextStage::ReachedNewAre(GameObject* /*area*/) {
    // Reaching the area completes the stage even if its hint never appeared. There is no
    // successor, so this stage remains the current one with its handler and marker removed.
    TutiralStateMachine::SetKey(6);
    _ctx->ShowPointer(false);
    ExitState();
}

void NextStage::ExitState() {
    TriggerPlayer::OnResetTrigger.leave(this, kHandler);
    TutiralStateMachine::ShowMarker(_ctx->_targetNextStage, false);
}

}  // namespace game
