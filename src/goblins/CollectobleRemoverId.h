#pragma once
// On a goblin's body: when the stack takes the body, the goblin's id moves from the lying list
// to the picked-up list in the saved "Id" record.
#include "core/GameObjects.h"
#include "goblins/I_savable.h"

namespace game {

class EnemyStateMachine;

class CollectobleRemoverId : public Component, public I_savable {
public:
    Ref<game::EnemyStateMachine> _enemyStateMachine;
    void start() override;
    void Remove(GameObject* triggeredObj) override;
};

}  // namespace game
