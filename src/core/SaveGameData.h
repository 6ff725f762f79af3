#pragma once
// The "Id" file's record: which goblins were defeated and still lie, and which were picked up.
#include <cstdint>
#include <vector>

namespace game {

struct SaveGameData {
    static constexpr const char* kRecordName = "SaveGameData";

    std::int32_t money = 0;
    std::vector<std::int32_t> EnemyId;
    std::vector<std::int32_t> EnemyDeadId;
    std::int32_t NumberOfCollectibleOwned = 0;

    template <class V>
    void visit(V& v) {
        v("money", money);
        v("EnemyId", EnemyId);
        v("EnemyDeadId", EnemyDeadId);
        v("NumberOfCollectibleOwned", NumberOfCollectibleOwned);
    }
};

}  // namespace game
