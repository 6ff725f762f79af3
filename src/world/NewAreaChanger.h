#pragma once
// Builds the current level's area at its slot along +z (and, at program start, places the
// player before it); after a finished level it builds the next one three seconds later.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class NewAreaChanger : public Component {
public:
    static inline bool _isStartOfGame = true;
    static inline const StaticReset _isStartOfGameReset{[] { _isStartOfGame = true; }};

    Ref<Transform> _startPos;
    const eng::Prefab* _LevelPf = nullptr;
    float _distance = 100.0f;
    // How far before its slot the player starts (the design's -40).
    float _playerStartOffset = -40.0f;
    // The areas built in this scene, oldest first.
    std::vector<Ref<GameObject>> _spawned;
    int i = 0;

    NewAreaChanger();
    void awake() override;

    float SlotZ(int level) const;

private:
    void SpawnNewArea();
    void SapwnNewAreaAfterWait();
    Routine setPose(Ref<GameObject> g);
};

}  // namespace game
