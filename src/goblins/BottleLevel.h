#pragma once
// The level of a juice bottle and its key in the saved bottle map. The level colour goes on the
// bottle's third material (the juice).
#include <string>
#include <vector>

#include "core/LevelSlot.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace eng {
class MeshRenderer;
}

namespace game {

struct CollectibleStruct;

class BottleLevel : public LevelSlot {
public:
    static constexpr int kJuiceMaterial = 2;
    // The next key of the bottle map (LevelSlot hands the keys out).
    static inline int& pos = LevelSlot::Next(LevelSlot::Map::Bottles);
    static inline bool FirstTime = false;
    static inline std::vector<int> KEYS;
    static inline const StaticReset staticsReset{[] {
        pos = 0;
        FirstTime = false;
        KEYS.clear();
    }};

    int _lvl = 0;
    Ref<eng::MeshRenderer> _renderer;
    std::string _path = "Bottle";
    eng::MaterialPropertyBlock materialProperty;

    BottleLevel() : LevelSlot(Map::Bottles) {}

    int Lvl() const { return _lvl; }
    void SetLvl(int lvl) { _lvl = lvl; }

    void SetColor(int lvl);
    void Savee(int lvl);
    void LoadDataa();
    void LoadData(const game::CollectibleStruct& record);
};

}  // namespace game
