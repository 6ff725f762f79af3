#pragma once
// A saved level's key in one of the two saved level maps: the goblin bodies' (CollectibleLvl,
// the "Collectible" file) and the bottles' (BottleLevel, the "Bottle" file). Each map hands its
// keys out in turn from its own counter (`pos` of the two classes) and frees one when its item
// is delivered. This is the one place that does either; the two classes only read their files.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/GameObjects.h"

namespace game {

struct CollectibleStruct;

class LevelSlot : public Component {
public:
    enum class Map { Goblins = 0, Bottles = 1 };

    // This item's key in its map; none until it gets one (key 0 is a key like any other).
    std::optional<std::int32_t> Id;

    explicit LevelSlot(Map map) : map_(map) {}
    // The saves it reads and writes; checked at creation, as an item is loaded or saved at once.
    void awake() override;
    Map SlotMap() const { return map_; }

    // The next key the map hands out (CollectibleLvl::pos, BottleLevel::pos).
    static constexpr int& Next(Map map) { return next_[static_cast<std::size_t>(map)]; }
    // The map's in-memory copy (GameEvents holds both).
    static CollectibleStruct& Saved(Map map);
    // The item's first slot in `map`, if it has one.
    static LevelSlot* Of(const GameObject& item, Map map);

    // Takes the next key for `lvl` when the map does not hold it yet, saving the map as `file`;
    // else this item gets no key, so delivering it later erases nothing. Either way the next item
    // asks for the next key.
    void Claim(int lvl, const std::string& file);
    // The item was delivered: the counter goes back one, and the item's level leaves the map
    // when it had a key (which is then free for the next item). The caller saves the map.
    static CollectibleStruct& Release(GameObject* item, Map map);

private:
    static inline std::array<int, 2> next_{0, 0};
    static inline const StaticReset nextReset_{[] { next_ = {0, 0}; }};

    Map map_;
};

}  // namespace game
