// The record decoder below its checksum: the input is a record's bytes after the magic, and the
// harness adds the magic in front and the matching CRC-32 behind, so that every input reaches
// the header, member and value readers.
#include <cstddef>
#include <cstdint>

#include "RecordCheck.h"
#include "platform/storage/AtomicFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes{'G', 'S', 'R', 'C'};
    bytes.insert(bytes.end(), data, data + size);
    const std::uint32_t crc = eng::crc32(bytes.data(), bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    fuzz::checkRecord(bytes);
    return 0;
}
