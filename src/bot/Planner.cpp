/*
 * Picks the next task by walking a fixed chain of tests over one Snapshot, where the first test
 * that holds wins. Screens and panels are settled before the load on the back, and that load
 * before new errands; spending comes before collecting with an empty back. The upgrade and skin
 * searches return an index or -1, and decide passes a found index on as the Decision's slot. No
 * state is kept between calls, so an unfinished job goes on only while the next snapshot still
 * calls for it.
 */
#include "bot/Planner.h"

namespace bot {

const char* taskName(Task t) {
    switch (t) {
        case Task::Wait:
            return "wait";
        case Task::TapStart:
            return "tap start";
        case Task::TapPlayAgain:
            return "play again";
        case Task::PickLevel:
            return "pick level";
        case Task::NextArea:
            return "next area";
        case Task::Collect:
            return "collect";
        case Task::Deliver:
            return "deliver";
        case Task::FetchBottles:
            return "fetch bottles";
        case Task::Sell:
            return "sell";
        case Task::Shop:
            return "shop";
        case Task::BuySkin:
            return "buy skin";
        case Task::EquipSkin:
            return "equip skin";
    }
    return "?";
}

int Planner::cheapestAffordable(const Snapshot& s) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(s.upgrades.size()); ++i) {
        const UpgradeRow& row = s.upgrades[static_cast<std::size_t>(i)];
        // A price equal to the coins still counts, while a negative one rules the row out. With 50
        // coins and prices 60, 30 and 30, all rows present and below their limits, row 1 is
        // returned.
        if (!row.present || row.purchases >= row.max || row.price < 0 || row.price > s.coins) continue;
        if (best < 0 || row.price < s.upgrades[static_cast<std::size_t>(best)].price) best = i;
    }
    return best;
}

bool Planner::upgradesDone(const Snapshot& s) {
    // Stays false when no row is present, so a store without rows does not count as fully bought
    // and decide leaves the skins alone.
    bool any = false;
    for (const UpgradeRow& row : s.upgrades) {
        if (!row.present) continue;
        if (row.purchases < row.max) return false;
        any = true;
    }
    return any;
}

int Planner::bestOwnedSkin(const Snapshot& s) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(s.skins.size()); ++i)
        if (s.skins[static_cast<std::size_t>(i)].owned &&
            (best < 0 ||
             s.skins[static_cast<std::size_t>(i)].price > s.skins[static_cast<std::size_t>(best)].price))
            best = i;
    return best;
}

int Planner::cheapestAffordableSkin(const Snapshot& s) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(s.skins.size()); ++i) {
        const SkinCard& card = s.skins[static_cast<std::size_t>(i)];
        if (card.owned || card.price < 0 || card.price > s.coins) continue;
        if (best < 0 || card.price < s.skins[static_cast<std::size_t>(best)].price) best = i;
    }
    return best;
}

Decision Planner::decide(const Snapshot& s) {
    // Tested before inGame, because the selector is up in place of the game and would otherwise
    // end in Wait.
    if (s.levelSelector) return {Task::PickLevel};
    if (!s.inGame) return {Task::Wait};
    if (s.winPanel) return {Task::TapPlayAgain};
    if (s.startPanel) return {Task::TapStart};
    if (s.levelFinished) return {Task::NextArea};
    if (s.bottlesCarried > 0) {
        // The hand-over goes one bottle a frame while the player stays: fill up first.
        if (s.bottlesWaiting > 0 && s.bottlesCarried < s.capacity && s.onBack == s.bottlesCarried)
            return {Task::FetchBottles};
        return {Task::Sell};
    }
    const bool fieldHasMore = !s.bodies.empty() || !s.goblins.empty();
    if (s.goblinsCarried > 0) {
        // Once the goblins fly off at the SellArea, stay there until they have all landed.
        if (s.goblinsCarried >= s.capacity || s.onBack < s.goblinsCarried || !fieldHasMore)
            return {Task::Deliver};
        return {Task::Collect};
    }
    if (s.bottlesWaiting > 0 || s.bottlesComing > 0) return {Task::FetchBottles};
    if (const int slot = cheapestAffordable(s); slot >= 0) return {Task::Shop, slot};
    if (upgradesDone(s)) {
        // Wearing comes before buying: once the dearest owned skin is on, this test fails and
        // decide goes on to the next purchase.
        if (const int skin = bestOwnedSkin(s); skin >= 0 && skin != s.equippedSkin)
            return {Task::EquipSkin, skin};
        if (const int skin = cheapestAffordableSkin(s); skin >= 0) return {Task::BuySkin, skin};
    }
    if (fieldHasMore) return {Task::Collect};
    return {Task::Wait};
}

}  // namespace bot
