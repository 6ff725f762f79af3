/*
 * Keeps the list of close goblins and derives the count and the closeness flag from it. Both edits
 * end in refresh, even when they change nothing, so the three agree afterwards.
 */
#include "player/EnemyDistanceController.h"

#include <algorithm>

namespace game {

void EnemyDistanceController::refresh() {
    // A listed goblin whose object was destroyed outright counts no more.
    std::erase_if(_enemies, [](const Ref<GameObject>& r) { return !r; });
    _count = static_cast<int>(_enemies.size());
    _areTheyClose = _count > 0;
}

void EnemyDistanceController::Addenemy(GameObject* x) {
    // Null and already listed objects are not added.
    if (x && std::find(_enemies.begin(), _enemies.end(), x) == _enemies.end()) _enemies.emplace_back(x);
    refresh();
}

void EnemyDistanceController::SubtractEnemy(GameObject* x) {
    auto it = std::find(_enemies.begin(), _enemies.end(), x);
    if (it != _enemies.end()) _enemies.erase(it);
    refresh();
}

}  // namespace game
