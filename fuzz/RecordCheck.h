#pragma once
// What the two record harnesses check of every input: the decoder refuses it with RecordError,
// or what it decodes turns into JSON, encodes again to bytes that decode to the same encoding,
// and the game's two record types read it or refuse it with RecordError.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CollectibleStruct.h"
#include "core/SaveGameData.h"
#include "platform/storage/RecordFile.h"

namespace fuzz {

template <class R>
void readAs(const eng::DecodedRecord& d) {
    try {
        (void)eng::fromDecoded<R>(d, "fuzz");
    } catch (const eng::RecordError&) {
    }
}

inline void checkRecord(const std::vector<std::uint8_t>& bytes) {
    eng::DecodedRecord d;
    try {
        d = eng::record_codec::decode(bytes, "fuzz");
    } catch (const eng::RecordError&) {
        return;
    }
    // Strict dump: everything the decoder lets through is valid JSON text.
    (void)eng::record_codec::toJson(d).dump();
    const std::vector<std::uint8_t> once = eng::record_codec::encode(d);
    const std::vector<std::uint8_t> twice =
        eng::record_codec::encode(eng::record_codec::decode(once, "again"));
    if (once != twice) std::abort();
    readAs<game::SaveGameData>(d);
    readAs<game::CollectibleStruct>(d);
}

}  // namespace fuzz
