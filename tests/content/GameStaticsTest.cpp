/*
 * Dirties static members of several game classes, calls the one global reset and checks that each
 * is back at its starting value, so nothing set by one run can leak into the next.
 */
#include <gtest/gtest.h>

#include "formations/ArmyLoader.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "platform/base/StaticReset.h"
#include "world/LevelSelectorUI.h"
#include "world/NewAreaChanger.h"

namespace {

// The game's own statics register beside their declarations; none needs a hand-kept list.
TEST(StaticReset, CoversTheGamesCountersAndFlags) {
    game::ArmyLoader::SoldiersCount = 12;
    game::CollectibleLvl::reader = 3;
    game::CollectibleLvl::pos = 5;
    game::BottleLevel::pos = 2;
    game::BottleLevel::FirstTime = true;
    game::BottleLevel::KEYS = {1, 2};
    // This flag rests at true, so false is its dirty value; a reset that merely zeroed everything
    // would fail its check below.
    game::NewAreaChanger::_isStartOfGame = false;
    game::LevelSelectorUI::Stage = 4;

    eng::StaticReset::resetAll();

    EXPECT_EQ(game::ArmyLoader::SoldiersCount, 0);
    EXPECT_EQ(game::CollectibleLvl::reader, 0);
    EXPECT_EQ(game::CollectibleLvl::pos, 0);
    EXPECT_EQ(game::BottleLevel::pos, 0);
    EXPECT_FALSE(game::BottleLevel::FirstTime);
    EXPECT_TRUE(game::BottleLevel::KEYS.empty());
    EXPECT_TRUE(game::NewAreaChanger::_isStartOfGame);
    EXPECT_EQ(game::LevelSelectorUI::Stage, 0);
}

}  // namespace
