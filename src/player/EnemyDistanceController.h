#pragma once
// The goblins inside the player's close area, each listed once, in the order they entered.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class EnemyDistanceController : public Component {
public:
    bool AreTheyClose() const { return _areTheyClose; }
    int Count() const { return _count; }
    const std::vector<Ref<GameObject>>& Enemies() const { return _enemies; }

    void start() override { _enemies.clear(); }
    void Addenemy(GameObject* x);
    void SubtractEnemy(GameObject* x);

private:
    void refresh();
    bool _areTheyClose = false;
    std::vector<Ref<GameObject>> _enemies;
    int _count = 0;
};

}  // namespace game
