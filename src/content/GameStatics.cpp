/*
 * Writes fixed start values into static members of the game's classes; a static added there needs
 * its line here, or one test's value reaches the next.
 */
#include "content/GameStatics.h"

#include "formations/ArmyLoader.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "world/NewAreaChanger.h"

namespace content {

void resetGameStatics() {
    game::ArmyLoader::SoldiersCount = 0;
    game::CollectibleLvl::reader = 0;
    game::CollectibleLvl::pos = 0;
    game::BottleLevel::pos = 0;
    game::BottleLevel::FirstTime = false;
    game::BottleLevel::KEYS.clear();
    game::NewAreaChanger::_isStartOfGame = true;
}

}  // namespace content
