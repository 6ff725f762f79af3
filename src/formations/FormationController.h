#pragma once
// Builds a triangle of instances when a new zone opens: row i (1..n) holds 2i instances
// facing the player; the rows sit in a "Container" that moves to the zone, becomes its child
// and turns (about y only) to face the look target. Instances come from the object pool;
// Despawn gives them back, for when the zone is switched off.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class PlayerStateMachine;

class FormationController : public Component {
public:
    const eng::Prefab* prefab = nullptr;
    float _rowOffset = 0.0f;
    int _numberOfRows = 0;
    float _yOffset = 0.0f;
    float _xOffset = 0.0f;
    Ref<Transform> _lookTarget;

    void start() override;

    void TriangleFormation(Transform& pos);
    // Gives every instance of every triangle built so far back to the pool and destroys their
    // containers.
    void Despawn();

    // The containers built and not yet despawned, oldest first.
    std::vector<GameObject*> Containers() const;

private:
    struct Built {
        Ref<GameObject> container;
        std::vector<Ref<GameObject>> instances;
    };
    bool checkLinks();

    Ref<game::PlayerStateMachine> _player;
    bool _checked = false;
    bool _ready = false;
    std::vector<Built> _built;
};

}  // namespace game
