#include "world/LevelProgress.h"

#include <algorithm>

#include "core/SaveData.h"
#include "core/SaveGame.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Prefs.h"

namespace game {

void LevelProgress::CAller() {
    int level = SaveData::Instance->GetLevel();
    if (_CoinsSholdBeCollectedStages.empty()) return;
    // A level beyond the table keeps the last target rather than reading past it.
    std::size_t i = static_cast<std::size_t>(
        std::clamp(level - 1, 0, static_cast<int>(_CoinsSholdBeCollectedStages.size()) - 1));
    _CoinsSholdBeCollected = _CoinsSholdBeCollectedStages[i];
}

void LevelProgress::RESETWHOLEGAME() {
    eng::Prefs::deleteAll();
    if (SaveGame* save = SaveGame::Instance.get()) save->DeletAll();
    if (SaveData* data = SaveData::Instance.get()) data->SetManualLevel(1);
    eng::SceneManager::loadScene("All Levels");
}

}  // namespace game
