/*
 * Builds the stage objects and hands their ownership to the caller, which passes them to
 * SwitchState or to the machine. Each new stage keeps pointers to the machine and to this factory,
 * so both must outlive it.
 */
#include "tutorial/TutorialStateFactory.h"

#include "tutorial/TutorialStates.h"

namespace game {

std::unique_ptr<TutorialBaseState> TutorialStateFactory::CollectState() {
    return std::make_unique<GoblinState>(*_ctx, *this);
}
std::unique_ptr<TutorialBaseState> TutorialStateFactory::JuiceState() {
    // The qualifier is needed because this method's own name hides the class of the same name
    // here.
    return std::make_unique<game::JuiceState>(*_ctx, *this);
}
std::unique_ptr<TutorialBaseState> TutorialStateFactory::CollectBottle() {
    return std::make_unique<CollectBottleState>(*_ctx, *this);
}
std::unique_ptr<TutorialBaseState> TutorialStateFactory::SellBottles() {
    return std::make_unique<SellBottleState>(*_ctx, *this);
}
std::unique_ptr<TutorialBaseState> TutorialStateFactory::Forge() {
    return std::make_unique<ForgeState>(*_ctx, *this);
}
std::unique_ptr<TutorialBaseState> TutorialStateFactory::NextState() {
    return std::make_unique<NextStage>(*_ctx, *this);
}

}  // namespace game
