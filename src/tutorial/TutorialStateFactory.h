#pragma once
// Makes a new stage object, bound to the machine and this factory, for every switch.
#include <memory>

#include "tutorial/TutorialBaseState.h"

namespace game {

class TutorialStateFactory {
public:
    explicit TutorialStateFactory(TutiralStateMachine& Context) : _ctx(&Context) {}

    std::unique_ptr<TutorialBaseState> CollectState();
    std::unique_ptr<TutorialBaseState> JuiceState();
    std::unique_ptr<TutorialBaseState> CollectBottle();
    std::unique_ptr<TutorialBaseState> SellBottles();
    std::unique_ptr<TutorialBaseState> Forge();
    std::unique_ptr<TutorialBaseState> NextState();

private:
    TutiralStateMachine* _ctx;
};

}  // namespace game
