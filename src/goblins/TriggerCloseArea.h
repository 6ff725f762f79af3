#pragma once
// The close-area trigger carried with the player: goblins entering and leaving it feed the
// EnemyDistanceController.
#include "core/GameObjects.h"

namespace game {

class EnemyDistanceController;

class TriggerCloseArea : public Component {
public:
    Ref<game::EnemyDistanceController> enemyDistanceController;
    void start() override;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
};

}  // namespace game
