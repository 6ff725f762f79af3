/*
 * Gives items integer keys in one of two saved level maps and takes them back on delivery. Claim
 * stores a level under the map's counter and writes the file; Release steps the counter back,
 * erases the item's entry and leaves the writing to its caller. Both reach the map through Saved,
 * so the flow service and its game events must be there first.
 */
#include "core/LevelSlot.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/Links.h"
#include "core/SaveGame.h"

namespace game {

void LevelSlot::awake() {
    GameFlowService* flow = GameFlowService::Instance.get();
    Links::check(*this, {{"GameFlowService.gameEvents", flow && flow->gameEvents},
                         {"GameLoader", bool(GameLoader::Instance)},
                         {"SaveGame", bool(SaveGame::Instance)}});
}

CollectibleStruct& LevelSlot::Saved(Map map) {
    GameEvents& events = GameFlowService::Instance->gameEvents.require();
    return map == Map::Goblins ? events.CollectibleStruct : events.CollectibleStruct2;
}

LevelSlot* LevelSlot::Of(const GameObject& item, Map map) {
    for (const auto& c : item.components())
        if (auto* slot = c->as<LevelSlot>(); slot && slot->map_ == map) return slot;
    return nullptr;
}

void LevelSlot::Claim(int lvl, const std::string& file) {
    int& pos = Next(map_);
    CollectibleStruct& saved = Saved(map_);
    // With pos 3 and key 3 free, the item gets Id 3; if key 3 is taken, its stored level stays
    // untouched. Either way pos becomes 4.
    if (!saved.ColorViaLvl.count(pos)) {
        Id = pos;
        saved.ColorViaLvl[pos] = lvl;
        SaveGame::Instance->SaveToFile(saved, file);
    } else {
        Id.reset();  // the key is taken: this item's level is not saved
    }
    pos += 1;
}

CollectibleStruct& LevelSlot::Release(GameObject* item, Map map) {
    // The counter never goes below 0, so keys stay non-negative.
    int& pos = Next(map);
    // Steps back for an item without a key too, since Claim advanced the counter for it as well.
    pos = std::max(0, pos - 1);
    CollectibleStruct& saved = Saved(map);
    if (item)
        if (LevelSlot* slot = Of(*item, map); slot && slot->Id) {
            saved.ColorViaLvl.erase(*slot->Id);
            slot->Id.reset();  // delivered: the key is free for the next item
        }
    return saved;
}

}  // namespace game
