// The start scene goes to the game, or to the level selector.
#include <gtest/gtest.h>

#include "platform/storage/Prefs.h"
#include "support/GameScene.h"

namespace {

// Starts the initial scene with a saved level and checks where it leads: straight to the game the
// level is kept, through the level selector it becomes 1.
TEST(LevelLoader, GoesStraightToTheGameKeepingTheSavedLevel) {
    test::GameScene t;
    eng::Prefs::setInt("Level", 4);
    t.start(test::GameScene::kInitialize);
    t.step(2);
    EXPECT_EQ(t.engine().scenes().activeName(), "All Levels");
    EXPECT_EQ(eng::Prefs::getInt("Level"), 4);
}

TEST(LevelLoader, ManualLoadStartsTheSelectorAtLevelOne) {
    test::GameScene t;
    t.options.levelSelect = true;
    // Saved as 4 so that the 1 expected below must have been written by the start.
    eng::Prefs::setInt("Level", 4);
    t.start(test::GameScene::kInitialize);
    t.step(2);
    EXPECT_EQ(t.engine().scenes().activeName(), "LevelSelector");
    EXPECT_EQ(eng::Prefs::getInt("Level"), 1);
}

}  // namespace
