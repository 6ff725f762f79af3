// The autopilot's choice of what to do next, from what the screen shows.
#include <gtest/gtest.h>

#include <functional>

#include "bot/Planner.h"

using bot::Decision;
using bot::Planner;
using bot::Snapshot;
using bot::Task;

namespace {

// A round in progress at level 1: capacity 4, goblins on the field, bodies lying, prices of a
// fresh store (10, 15, 10) and no coins.
Snapshot playing() {
    Snapshot s;
    s.inGame = true;
    s.capacity = 4;
    // Each row holds the price, the purchases so far, the limit and whether the store has the row:
    // {15, 0, 5, true} costs 15 and has been bought 0 of 5 times.
    s.upgrades = {{{10, 0, 5, true}, {15, 0, 5, true}, {10, 0, 5, true}}};
    // Goblins and bodies are both present, so an unchanged snapshot decides Collect. A case for an
    // empty field has to clear both lists.
    s.goblins = {{0, 4}, {1, 4}};
    s.bodies = {{0, 3}};
    return s;
}

TEST(Planner, WhatToDoNext) {
    struct Case {
        const char* what;
        // Edits the snapshot from playing(); the cases outside the game scene replace it with an
        // empty one instead.
        std::function<void(Snapshot&)> screen;
        Decision expected;
    };
    // The cases also fix the order of precedence: the win panel beats the start panel and a
    // finished level, and waiting bottles beat shopping. Where the carried count is above onBack,
    // the load is already flying off, so the player stays to finish: 2 goblins carried with 0 on
    // the back still gives Deliver, although the stack has room.
    const Case cases[] = {
        {"the game scene is not up yet", [](Snapshot& s) { s = Snapshot{}; }, {Task::Wait}},
        {"the level selector",
         [](Snapshot& s) { s = Snapshot{}, s.levelSelector = true; },
         {Task::PickLevel}},
        {"the start panel", [](Snapshot& s) { s.startPanel = true; }, {Task::TapStart}},
        {"the win panel over everything",
         [](Snapshot& s) { s.winPanel = s.startPanel = s.levelFinished = true; },
         {Task::TapPlayAgain}},
        {"the level is finished, bottles on the back or not",
         [](Snapshot& s) { s.levelFinished = true, s.bottlesCarried = s.onBack = 2; },
         {Task::NextArea}},
        {"an empty back and bodies about", [](Snapshot&) {}, {Task::Collect}},
        {"some goblins on the back, room for more",
         [](Snapshot& s) { s.goblinsCarried = s.onBack = 2; },
         {Task::Collect}},
        {"the stack is full of goblins",
         [](Snapshot& s) { s.goblinsCarried = s.onBack = 4; },
         {Task::Deliver}},
        {"the goblins are flying off at the SellArea",
         [](Snapshot& s) { s.goblinsCarried = 2, s.onBack = 0; },
         {Task::Deliver}},
        {"the field is empty: deliver what there is",
         [](Snapshot& s) { s.goblinsCarried = s.onBack = 1, s.goblins.clear(), s.bodies.clear(); },
         {Task::Deliver}},
        {"bottles wait at the juice maker", [](Snapshot& s) { s.bottlesWaiting = 3; }, {Task::FetchBottles}},
        {"bottles are still being made", [](Snapshot& s) { s.bottlesComing = 1; }, {Task::FetchBottles}},
        {"bottles on the back, more waiting and room for them",
         [](Snapshot& s) { s.bottlesCarried = s.onBack = 2, s.bottlesWaiting = 3; },
         {Task::FetchBottles}},
        {"bottles on the back, the stack full",
         [](Snapshot& s) { s.bottlesCarried = s.onBack = 4, s.bottlesWaiting = 3; },
         {Task::Sell}},
        {"bottles on the back and none waiting",
         [](Snapshot& s) { s.bottlesCarried = s.onBack = 2; },
         {Task::Sell}},
        {"bottles flying off at the counter, more waiting",
         [](Snapshot& s) { s.bottlesCarried = 2, s.onBack = 1, s.bottlesWaiting = 3; },
         {Task::Sell}},
        {"coins for an upgrade", [](Snapshot& s) { s.coins = 12; }, {Task::Shop, 0}},
        {"coins for an upgrade, but bottles come first",
         [](Snapshot& s) { s.coins = 12, s.bottlesWaiting = 1; },
         {Task::FetchBottles}},
        {"coins for an upgrade, goblins on the back",
         [](Snapshot& s) { s.coins = 12, s.goblinsCarried = s.onBack = 1; },
         {Task::Collect}},
        {"nothing to pick up, nothing to buy",
         [](Snapshot& s) { s.goblins.clear(), s.bodies.clear(); },
         {Task::Wait}},
    };
    for (const Case& c : cases) {
        // A new snapshot for each case keeps one case's edits out of the next.
        Snapshot s = playing();
        c.screen(s);
        const Decision d = Planner::decide(s);
        EXPECT_EQ(d.task, c.expected.task) << c.what << ": got " << bot::taskName(d.task);
        // The slot is compared for every task, so a decision that needs no slot must leave it at
        // its default.
        EXPECT_EQ(d.slot, c.expected.slot) << c.what;
    }
}

// Calls cheapestAffordable directly, without the priorities of decide(). The result is the row's
// index, or -1 when no row can be bought.
TEST(Planner, TheCheapestUpgradeTheCoinsPayFor) {
    struct Case {
        const char* what;
        int coins;
        std::array<bot::UpgradeRow, 3> rows;
        int slot;
    };
    // A price equal to the coins is affordable: 10 coins buy a row at 10, while 9 buy nothing. In
    // the limit case the rows at 10 and 20 are cheaper but stand at 5 of 5, so 100 coins go to row
    // 1 at 30.
    const Case cases[] = {
        {"nothing affordable", 9, {{{10, 0, 5, true}, {15, 0, 5, true}, {10, 0, 5, true}}}, -1},
        {"a tie goes to the first row", 10, {{{10, 0, 5, true}, {15, 0, 5, true}, {10, 0, 5, true}}}, 0},
        {"the cheapest, not the first", 100, {{{40, 2, 5, true}, {30, 1, 5, true}, {20, 1, 5, true}}}, 2},
        {"a row at its limit is skipped", 100, {{{10, 5, 5, true}, {30, 1, 5, true}, {20, 5, 5, true}}}, 1},
        {"a row the store does not have is skipped", 100, {{{10, 0, 5, false}, {15, 0, 5, true}, {}}}, 1},
        {"everything at its limit", 1000, {{{320, 5, 5, true}, {480, 5, 5, true}, {320, 5, 5, true}}}, -1},
    };
    for (const Case& c : cases) {
        Snapshot s = playing();
        s.coins = c.coins;
        s.upgrades = c.rows;
        EXPECT_EQ(Planner::cheapestAffordable(s), c.slot) << c.what;
    }
}

// Once every upgrade is bought, the coins go to the skins page: the dearest skin owned is worn,
// else the cheapest one the coins pay for is bought.
TEST(Planner, SkinsOnceTheUpgradesAreDone) {
    // Brings all three upgrades to 5 of 5, which opens the way to skins. A skin's index is the
    // slot expected in the decision; skin 0 costs nothing and starts out owned and worn.
    auto done = [](Snapshot& s) {
        s.upgrades = {{{320, 5, 5, true}, {480, 5, 5, true}, {320, 5, 5, true}}};
        s.skins = {{0, true}, {250, false}, {600, false}, {1200, false}};
        s.equippedSkin = 0;
    };
    struct Case {
        const char* what;
        std::function<void(Snapshot&)> screen;
        Decision expected;
    };
    // The cases that call done hold it by reference, so it has to be declared before them and live
    // as long as they do.
    const Case cases[] = {
        {"coins for a skin, an upgrade still to buy",
         [](Snapshot& s) {
             // The upgrades stay as playing() set them, so 300 coins would pay for either the
             // upgrade at 10 or the skin at 250, and the upgrade wins.
             s.coins = 300, s.skins = {{0, true}, {250, false}};
         },
         {Task::Shop, 0}},
        {"coins for a skin, an upgrade still to buy but not affordable",
         [&](Snapshot& s) {
             // Upgrade 1 is at 4 of 5 and costs 480. The 300 coins would pay for the skin at 250,
             // but an unfinished upgrade holds skins back even when it is out of reach, so the
             // player goes on collecting.
             done(s), s.upgrades[1] = {480, 4, 5, true}, s.coins = 300;
         },
         {Task::Collect}},
        {"the upgrades done, coins for the cheapest skin",
         [&](Snapshot& s) { done(s), s.coins = 250; },
         {Task::BuySkin, 1}},
        {"the upgrades done, coins for two: the cheaper first",
         [&](Snapshot& s) { done(s), s.coins = 900; },
         {Task::BuySkin, 1}},
        {"the upgrades done, one short of the cheapest",
         [&](Snapshot& s) { done(s), s.coins = 249; },
         {Task::Collect}},
        {"a skin bought and not worn yet",
         [&](Snapshot& s) { done(s), s.skins[1].owned = true; },
         {Task::EquipSkin, 1}},
        {"wearing the dearest owned: buy the next",
         [&](Snapshot& s) {
             // The coins match the price of skin 3 exactly. Skin 2 is the dearest owned and
             // already worn, so no change of skin comes before the purchase.
             done(s), s.skins[1].owned = s.skins[2].owned = true, s.equippedSkin = 2, s.coins = 1200;
         },
         {Task::BuySkin, 3}},
        {"wearing a cheaper one than the dearest owned",
         [&](Snapshot& s) { done(s), s.skins[2].owned = true, s.equippedSkin = 0, s.coins = 5000; },
         {Task::EquipSkin, 2}},
        {"every skin owned and the dearest worn",
         [&](Snapshot& s) {
             // With nothing left to buy or put on, even 100000 coins change nothing, and the
             // goblins and bodies still on the field lead to Collect.
             done(s);
             for (auto& skin : s.skins)
                 skin.owned = true;
             s.equippedSkin = 3, s.coins = 100000;
         },
         {Task::Collect}},
        {"bottles waiting come before a skin",
         [&](Snapshot& s) { done(s), s.coins = 250, s.bottlesWaiting = 2; },
         {Task::FetchBottles}},
        {"no skins page", [&](Snapshot& s) { done(s), s.skins.clear(), s.coins = 1000; }, {Task::Collect}},
    };
    for (const Case& c : cases) {
        Snapshot s = playing();
        c.screen(s);
        // Goes through decide() as a whole, so these cases also check where skins rank: two
        // bottles waiting win over 250 coins that would buy skin 1.
        const Decision d = Planner::decide(s);
        EXPECT_EQ(d.task, c.expected.task) << c.what << ": got " << bot::taskName(d.task);
        // The slot tells the right skin from another under the same task: with 900 coins both skin
        // 1 at 250 and skin 2 at 600 are affordable, and only 1 is accepted.
        EXPECT_EQ(d.slot, c.expected.slot) << c.what;
    }
}

}  // namespace
