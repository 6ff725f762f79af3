/*
 * At scene start, turns the registry's references into pairs of a name and a set flag, and logs a
 * warning for each one that is unset. It only reports, so readers still have to cope with an empty
 * reference.
 */
#include "core/GameFlowService.h"

#include <string_view>
#include <utility>

namespace game {

void GameFlowService::start() {
    if (Instance.get() != this) return;  // a copy that gave way says nothing
    // The rows are written by hand: a reference added to the class without a row here is left out
    // of the check.
    const std::pair<std::string_view, bool> slots[] = {
        {"tutiralStateMachine", static_cast<bool>(tutiralStateMachine)},
        {"LvlPRogress", static_cast<bool>(LvlPRogress)},
        {"ColorPallets", static_cast<bool>(ColorPallets)},
        {"StackController", static_cast<bool>(StackController)},
        {"ArmyLoader", static_cast<bool>(ArmyLoader)},
        {"InputController", static_cast<bool>(InputController)},
        {"gameEvents", static_cast<bool>(gameEvents)},
        {"Booster", static_cast<bool>(Booster)},
        {"PlayerStateMachine", static_cast<bool>(PlayerStateMachine)},
        {"HammerController", static_cast<bool>(HammerController)},
        {"SaveGame", static_cast<bool>(SaveGame)},
        {"Store", static_cast<bool>(Store)},
        {"CameraController", static_cast<bool>(CameraController)},
        {"Skins", static_cast<bool>(Skins)},
    };
    for (const auto& [name, set] : slots)
        if (!set)
            eng::Log::warn("GameFlowService: no {} in this scene; whatever reads it finds nothing", name);
}

}  // namespace game
