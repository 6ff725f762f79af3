#include "goblins/BottleLevel.h"

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "goblins/ColorPalets.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void BottleLevel::SetColor(int lvl) {
    materialProperty.setColor("_Color", ColorPalets::LevelColor(lvl));
    if (_renderer) _renderer->setPropertyBlock(materialProperty, kJuiceMaterial);
}

void BottleLevel::Savee(int lvl) {
    _lvl = lvl;
    Claim(lvl, _path);
}

void BottleLevel::LoadDataa() {
    game::CollectibleStruct structt;
    GameLoader::Instance->LoadFromFile<game::CollectibleStruct>(
        structt, _path, [this](const game::CollectibleStruct& r) { LoadData(r); });
}

void BottleLevel::LoadData(const game::CollectibleStruct& record) {
    if (!FirstTime) {
        FirstTime = true;
        KEYS.clear();
        for (auto& [k, v] : record.ColorViaLvl)
            KEYS.push_back(k);
    }
    pos += 1;
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.CollectibleStruct2 = record;
    // Once the key list is used up a loading bottle gets no key and level 0 (grey).
    if (KEYS.empty()) {
        Id.reset();
        _lvl = 0;
        SetColor(_lvl);
        return;
    }
    int k = KEYS.front();
    KEYS.erase(KEYS.begin());
    // A key the current map no longer holds (sold since the list was built) gives no key.
    auto it = ev.CollectibleStruct2.ColorViaLvl.find(k);
    const bool found = it != ev.CollectibleStruct2.ColorViaLvl.end();
    Id = found ? std::optional<std::int32_t>(k) : std::nullopt;
    _lvl = found ? it->second : 0;
    SetColor(_lvl);
}

}  // namespace game
