#pragma once
// The autopilot's choice of what to do next, from one Snapshot and nothing else (so the same
// screen always gets the same answer):
//
//   the win panel            -> press "Play again"
//   the start panel          -> tap it
//   the level selector       -> pick the saved level
//   the level finished       -> walk through door 1 into the next area
//   bottles on the back      -> take more at the Juice area while some wait and there is
//                               room; then sell them at the ExchangeArea
//   goblins on the back      -> go on collecting until the stack is full (or the field is
//                               empty), then deliver them at the SellArea
//   nothing on the back      -> fetch the bottles made (or being made) at the Juice area;
//                               else buy the cheapest upgrade the coins pay for at the ShopArea;
//                               once every upgrade is bought: wear the dearest skin owned, else
//                               buy the cheapest skin the coins pay for, at the ShopArea too;
//                               else collect bodies
#include "bot/Snapshot.h"

namespace bot {

enum class Task {
    Wait,
    TapStart,
    TapPlayAgain,
    PickLevel,
    NextArea,
    Collect,
    Deliver,
    FetchBottles,
    Sell,
    Shop,
    BuySkin,
    EquipSkin,
};

const char* taskName(Task t);

struct Decision {
    Task task = Task::Wait;
    int slot = -1;  // Shop: the store row to buy; BuySkin, EquipSkin: the skin
    bool operator==(const Decision&) const = default;
};

class Planner {
public:
    static Decision decide(const Snapshot& s);
    // The row whose price is lowest among those not at their limit that the coins pay for
    // (the first such row on a tie); -1 when none.
    static int cheapestAffordable(const Snapshot& s);
    // Every upgrade row the store has is at its limit.
    static bool upgradesDone(const Snapshot& s);
    // The skin to wear: the dearest one owned (the lowest index on a tie).
    static int bestOwnedSkin(const Snapshot& s);
    // The cheapest skin not owned that the coins pay for (the lowest index on a tie); -1 when none.
    static int cheapestAffordableSkin(const Snapshot& s);
};

}  // namespace bot
