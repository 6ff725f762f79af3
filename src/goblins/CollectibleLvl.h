#pragma once
// The level of a goblin body and its key in the saved goblin map while it rides the stack.
#include "core/LevelSlot.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace eng {
class MeshRenderer;
}

namespace game {

struct CollectibleStruct;

class CollectibleLvl : public LevelSlot {
public:
    static inline int reader = 0;
    // The next key of the goblin map (LevelSlot hands the keys out).
    static inline int& pos = LevelSlot::Next(LevelSlot::Map::Goblins);
    static inline const StaticReset staticsReset{[] {
        reader = 0;
        pos = 0;
    }};

    int _lvl = 0;
    Ref<eng::MeshRenderer> meshreder;
    eng::MaterialPropertyBlock materialProperty;

    CollectibleLvl() : LevelSlot(Map::Goblins) {}

    int Lvl() const { return _lvl; }
    void SetLvl(int lvl) { _lvl = lvl; }

    void SetColor(int lvl);
    void Savee();
    void LoadDataa();
    void LoadData(const game::CollectibleStruct& record);
};

}  // namespace game
