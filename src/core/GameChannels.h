#pragma once
// Channels raised in one subsystem and heard in a lower one, kept here at the bottom of the game
// so that the listener needs no header of the raiser (the folders form a ladder; see
// docs/architecture.md). The raising class still names each one under its own name:
// TriggerPlayer::OnResetTrigger is channels::OnResetTrigger, and so on. Raising, joining and the
// order of the callbacks are the same either way.
#include <array>

#include "core/GameObjects.h"

namespace game::channels {

// TriggerPlayer::OnResetTrigger: the player reached a next area's reset area.
inline Channel<GameObject*> OnResetTrigger;
// LevelProgress::OnFinishedLvl: the level's coins are in (raised with 1).
inline Channel<int> OnFinishedLvl;
// StackController::OnReachedObjToShop: a bottle landed at the sell point.
inline Channel<GameObject*> OnReachedObjToShop;
// StackController::OnReachedObjToJuiceMaker: a goblin body landed in the juice maker.
inline Channel<GameObject*> OnReachedObjToJuiceMaker;
// StoreController::OnBuyItem: one per upgrade row (0 hammer size, 1 hammer damage, 2 capacity).
inline constexpr int kUpgradeRows = 3;
inline std::array<Channel<>, kUpgradeRows> OnBuyItem;
// TargetsHolder::OnLoadLvl: a new area's places are set.
inline Channel<> OnLoadLvl;

}  // namespace game::channels
