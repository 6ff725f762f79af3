#pragma once
// What the autopilot knows of the game in one frame: what a player sees on the screen (the
// panels, the stack on the back, the count over the juice maker, the coins, the store's prices
// and skins,
// the goblins on the field, the open door), read by GameView and decided on by Planner.
#include <array>
#include <vector>

#include "platform/base/Math.h"

namespace bot {

using eng::Vec2;

struct UpgradeRow {
    int price = 0;
    int purchases = 0;
    int max = 0;
    bool present = false;  // the store has this row
};

struct SkinCard {
    int price = 0;
    bool owned = false;
};

struct Snapshot {
    bool inGame = false;  // the game scene is up with its player, stack and store
    bool startPanel = false;
    bool winPanel = false;
    bool levelSelector = false;  // the level selection screen is up instead of the game
    // The level's coins are in: door 1 is open and the next area is on its way (until the
    // player reaches it).
    bool levelFinished = false;

    int goblinsCarried = 0;  // on the stack or flying on or off it
    int bottlesCarried = 0;
    int onBack = 0;  // items sitting on the stack, not yet flying off
    int capacity = 0;
    int bottlesWaiting = 0;  // on the juice maker's shelf
    int bottlesComing = 0;   // goblins flying into the juice maker

    int coins = 0;
    std::array<UpgradeRow, 3> upgrades{};
    std::vector<SkinCard> skins;  // the skins page's cards, by index
    int equippedSkin = 0;

    Vec2 player{0.0f};
    float playerSpeed = 0.0f;   // 0 while the game holds the player (the next area is being built)
    std::vector<Vec2> bodies;   // goblin bodies lying on the field, free to pick up
    std::vector<Vec2> goblins;  // goblins standing
};

}  // namespace bot
