#pragma once
// The record of the "Collectible" and "Bottle" files: stack slot id to level.
#include <cstdint>
#include <map>

namespace game {

struct CollectibleStruct {
    static constexpr const char* kRecordName = "CollectibleStruct";

    std::map<std::int32_t, std::int32_t> ColorViaLvl;

    template <class V>
    void visit(V& v) {
        v("ColorViaLvl", ColorViaLvl);
    }
};

}  // namespace game
