#include "world/LevelProgress.h"

#include <algorithm>

#include "core/SaveData.h"

namespace game {

void LevelProgress::CAller() {
    int level = SaveData::Instance->GetLevel();
    if (_CoinsSholdBeCollectedStages.empty()) return;
    // A level beyond the table keeps the last target rather than reading past it.
    std::size_t i = static_cast<std::size_t>(
        std::clamp(level - 1, 0, static_cast<int>(_CoinsSholdBeCollectedStages.size()) - 1));
    _CoinsSholdBeCollected = _CoinsSholdBeCollectedStages[i];
}

}  // namespace game
