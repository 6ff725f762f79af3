#pragma once
// The level of a goblin body and its key in the saved goblin map while it rides the stack.
#include <cstdint>
#include <optional>

#include "core/GameObjects.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace eng {
class MeshRenderer;
}

namespace game {

struct CollectibleStruct;

class CollectibleLvl : public Component {
public:
    static inline int reader = 0;
    static inline int pos = 0;
    static inline const StaticReset staticsReset{[] {
        reader = 0;
        pos = 0;
    }};

    int _lvl = 0;
    Ref<eng::MeshRenderer> meshreder;
    // This body's key in the goblin map; none until it gets one (key 0 is a key like any other).
    std::optional<std::int32_t> Id;
    eng::MaterialPropertyBlock materialProperty;

    int Lvl() const { return _lvl; }
    void SetLvl(int lvl) { _lvl = lvl; }

    void SetColor(int lvl);
    void Savee();
    void LoadDataa();
    void LoadData(const game::CollectibleStruct& record);
};

}  // namespace game
