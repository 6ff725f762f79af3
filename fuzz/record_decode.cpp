// The record decoder on any bytes, as a damaged or hand-made save file would hold them. Most
// inputs stop at the checksum; record_checksummed goes past it.
#include <cstddef>
#include <cstdint>

#include "RecordCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::checkRecord(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
