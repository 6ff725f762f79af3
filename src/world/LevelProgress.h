#pragma once
// Level progress by coins. For now the finished-level channel and the first step of the
// stage set-up (the stage's coin target); the bar and the finishing test come with the
// world progression.
#include <vector>

#include "core/GameObjects.h"
#include "core/PrefKeys.h"
#include "platform/storage/Prefs.h"

namespace game {

class LevelProgress : public Component {
public:
    static inline Channel<int> OnFinishedLvl;

    std::vector<int> _CoinsSholdBeCollectedStages = {24, 80, 240, 640, 1600, 1600, 1600, 1600, 1600, 1600};
    int _CoinsSholdBeCollected = 0;

    // Sets up the stage's coin target (and, later, its progress bar).
    void CAller();

    // Stand-in until the level progress lands: a sold bottle's coins count for the level.
    void AddCollectedNum(int x) {
        eng::Prefs::setInt(PrefKeys::COLLECTEDCOIN, eng::Prefs::getInt(PrefKeys::COLLECTEDCOIN) + x);
    }
};

}  // namespace game
