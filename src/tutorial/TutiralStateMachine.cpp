/*
 * Runs the tutorial as a chain of stage objects, of which one is current. Starting enters the
 * goblin stage, and stages whose saved key is set pass control on until one stays. From then on
 * each update drives the current stage, which replaces itself through SwitchState. The stages
 * share the saved keys, the pointer and the area's markers through the helpers here.
 */
#include "tutorial/TutiralStateMachine.h"

#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "tutorial/IndicatorPointer.h"
#include "tutorial/TutorialStateFactory.h"
#include "world/TargetsHolder.h"

namespace game {

void TutiralStateMachine::TakeTargets(const TargetsHolder& holder) {
    _targetNextStage = holder._targetNextStage;
    _targetForge = holder._targetForge;
    _targetGoblin = holder._targetGoblin;
    _targetJuice = holder._targetJuice;
    _targetCollectBottle = holder._targetCollectBottle;
    _targetSell = holder._targetSell;
}

TutiralStateMachine::TutiralStateMachine() : probe_(std::make_unique<RegistryTutorialProbe>()) {}
TutiralStateMachine::~TutiralStateMachine() = default;

// The raw pointer is taken before the move empties newState. The new stage becomes current before
// it is entered, because its EnterState may switch again; it is then retired, not destroyed, so
// the call still returns into a live object.
void TutorialBaseState::SwitchState(std::unique_ptr<TutorialBaseState> newState) {
    TutorialBaseState* raw = newState.get();
    _ctx->CurrentState(std::move(newState));
    raw->EnterState();
}

void TutiralStateMachine::CurrentState(std::unique_ptr<TutorialBaseState> s) {
    // The stage being left may still be running (a switch from its own call): keep it alive.
    if (_TutorialCurretnstate) retired_.push_back(std::move(_TutorialCurretnstate));
    _TutorialCurretnstate = std::move(s);
}

void TutiralStateMachine::start() {
    if (!SaveData::Instance) {
        eng::Log::warn("TutiralStateMachine on '{}': no SaveData; the tutorial stays off", name());
        setEnabled(false);
        return;
    }
    _TutorialStateFactory = std::make_unique<TutorialStateFactory>(*this);
    // A stage already done hands over in its EnterState, so a returning player lands on the
    // first stage not done in this one call.
    CurrentState(_TutorialStateFactory->CollectState());
    _TutorialCurretnstate->EnterState();
    // Read after the stages have been entered, so a key set on entry counts. The result is worked
    // out here once: a key set later in the session takes effect at the next start.
    for (int k = 1; k <= kStages; ++k)
        if (Key(k) == 0) _alltutorialsShowed = false;
    if (_alltutorialsShowed) setEnabled(false);
}

void TutiralStateMachine::update() {
    // Cleared before the current stage runs, so a stage that switches away during this update
    // lasts until the next one.
    retired_.clear();
    if (_TutorialCurretnstate) _TutorialCurretnstate->UpdateState();
}

// Without a SaveData the stage reads as 0, not yet shown.
int TutiralStateMachine::Key(int stage) {
    SaveData* save = SaveData::Instance.get();
    return save ? save->GetValue(PrefKeys::Composite(PrefKeys::TUTURIAL, stage)) : 0;
}

void TutiralStateMachine::SetKey(int stage) {
    if (SaveData* save = SaveData::Instance.get())
        save->SaveValue(PrefKeys::Composite(PrefKeys::TUTURIAL, stage), 1);
}

void TutiralStateMachine::ShowPointer(bool show) const {
    if (game::IndicatorPointer* p = indicatorPointer.get()) p->gameObject().setActive(show);
}

// Changes the target without showing the arrow; ShowPointer does that separately.
void TutiralStateMachine::PointAt(const Ref<Transform>& target) const {
    if (game::IndicatorPointer* p = indicatorPointer.get()) p->target = target;
}

void TutiralStateMachine::ShowMarker(const Ref<Transform>& target, bool show) {
    if (Transform* t = target.get()) t->gameObject().setActive(show);
}

}  // namespace game
