#pragma once
// The level of a juice bottle and its key in the saved bottle map. The level colour goes on the
// bottle's third material (the juice).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameObjects.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace eng {
class MeshRenderer;
}

namespace game {

struct CollectibleStruct;

class BottleLevel : public Component {
public:
    static constexpr int kJuiceMaterial = 2;
    static inline int pos = 0;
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
    // This bottle's key in the bottle map; none until it gets one (key 0 is a key like any other).
    std::optional<std::int32_t> Id;
    eng::MaterialPropertyBlock materialProperty;

    int Lvl() const { return _lvl; }
    void SetLvl(int lvl) { _lvl = lvl; }

    void SetColor(int lvl);
    void Savee(int lvl);
    void LoadDataa();
    void LoadData(const game::CollectibleStruct& record);
};

}  // namespace game
