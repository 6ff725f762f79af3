#include "goblins/CollectibleLvl.h"

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "goblins/ColorPalets.h"
#include "platform/render/MeshRenderer.h"

namespace game {

void CollectibleLvl::SetColor(int lvl) {
    materialProperty = eng::MaterialPropertyBlock{};
    materialProperty.setColor("_Color", ColorPalets::LevelColor(lvl));
    if (meshreder) meshreder->setPropertyBlock(materialProperty);
}

void CollectibleLvl::Savee() {
    Claim(_lvl, GameLoader::kCollectibleFile);
}

void CollectibleLvl::LoadDataa() {
    game::CollectibleStruct structt;
    GameLoader::Instance->LoadFromFile<game::CollectibleStruct>(
        structt, GameLoader::kCollectibleFile, [this](const game::CollectibleStruct& r) { LoadData(r); });
}

void CollectibleLvl::LoadData(const game::CollectibleStruct& record) {
    pos += 1;
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.CollectibleStruct = record;
    // A key the map does not hold gives level 0 and no key, so delivering this body later never
    // erases a level saved under that key by another body.
    auto it = ev.CollectibleStruct.ColorViaLvl.find(reader);
    const bool found = it != ev.CollectibleStruct.ColorViaLvl.end();
    _lvl = found ? it->second : 0;
    Id = found ? std::optional<std::int32_t>(reader) : std::nullopt;
    reader += 1;
    SetColor(_lvl);
}

}  // namespace game
