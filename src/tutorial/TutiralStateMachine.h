#pragma once
// The tutorial: six stages that lead a new player through the first loop (goblins, juice maker,
// bottles, selling, the forge, the next area). Each stage records in "Tutorial"+n that it has
// been shown, so a restart resumes at the first stage not done; once all six are done the
// machine stops its per-frame work.
#include <memory>
#include <vector>

#include "core/GameObjects.h"
#include "tutorial/TutorialBaseState.h"
#include "tutorial/TutorialProbe.h"

namespace game {

class IndicatorPointer;
class TargetsHolder;
class TutorialStateFactory;

class TutiralStateMachine : public Component {
public:
    TutiralStateMachine();
    ~TutiralStateMachine() override;

    static constexpr int kStages = 6;

    Ref<game::IndicatorPointer> indicatorPointer;
    float Savedvalue = 0.0f;
    Ref<Transform> _targetGoblin, _targetJuice, _targetCollectBottle, _targetSell, _targetForge,
        _targetNextStage;

    game::IndicatorPointer* IndicatorPointer() const { return indicatorPointer.get(); }

    void start() override;
    // The places of the newest area (each area hands them over when it is made).
    void TakeTargets(const TargetsHolder& holder);
    void update() override;

    // What the stages watch; the registry's controllers unless a test hands in its own.
    const TutorialProbe& Probe() const { return *probe_; }
    void SetProbe(std::unique_ptr<TutorialProbe> probe) { probe_ = std::move(probe); }

    TutorialBaseState* CurrentState() const { return _TutorialCurretnstate.get(); }
    void CurrentState(std::unique_ptr<TutorialBaseState> s);

    // The stages' shared steps: the stage keys, the pointer and the markers.
    static int Key(int stage);
    static void SetKey(int stage);
    void ShowPointer(bool show) const;
    void PointAt(const Ref<Transform>& target) const;
    static void ShowMarker(const Ref<Transform>& target, bool show);

private:
    std::unique_ptr<TutorialProbe> probe_;
    std::unique_ptr<TutorialStateFactory> _TutorialStateFactory;
    std::unique_ptr<TutorialBaseState> _TutorialCurretnstate;
    // Stages left in the middle of their own calls; freed at the machine's next update.
    std::vector<std::unique_ptr<TutorialBaseState>> retired_;
    bool _alltutorialsShowed = true;
};

}  // namespace game
