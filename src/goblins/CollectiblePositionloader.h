#pragma once
// Plays the saved id lists back to the goblins of the stage: defeated ones lie down again,
// picked-up ones vanish.
#include "core/GameObjects.h"

namespace game {

class CollectiblePositionloader : public Component {
public:
    static inline Channel<int> OnLoadgame;
    static inline Channel<int> OnGetDeadIds;

    // The saved lists it plays back; checked at creation, as the goblins ask for them in their start.
    void awake() override;
    void LoadPositions();
};

}  // namespace game
