// The save snapshot's decoder below its checksum: the input is a snapshot's bytes after the
// magic; the harness puts the magic in front, the matching total length in the header and the
// CRC-32 behind, so that every input reaches the header and entry readers. A snapshot that is
// accepted has valid, distinct entry names and builds again into one that decodes the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Snapshot.h"

namespace {

void expect(bool ok) {
    if (!ok) std::abort();
}

void putU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes{'G', 'S', 'S', 'N'};
    bytes.insert(bytes.end(), data, data + size);
    // The total length sits after the version and the flags.
    if (bytes.size() >= 12) putU32(bytes, 8, static_cast<std::uint32_t>(bytes.size() + 4));
    const std::uint32_t crc = eng::crc32(bytes.data(), bytes.size());
    bytes.resize(bytes.size() + 4);
    putU32(bytes, bytes.size() - 4, crc);

    std::string why;
    const auto snapshot = eng::snapshot_codec::decode(bytes.data(), bytes.size(), why);
    if (!snapshot) {
        expect(!why.empty());
        return 0;
    }
    std::set<std::string> names;
    for (const auto& [name, body] : snapshot->entries)
        expect(eng::snapshot_codec::validEntryName(name) && names.insert(name).second);

    std::vector<std::uint8_t> rebuilt;
    eng::SnapshotBuilder builder(rebuilt, snapshot->sequence, snapshot->gameTime);
    for (const auto& [name, body] : snapshot->entries)
        builder.add(name, body.data(), body.size());
    builder.finish();
    const auto again = eng::snapshot_codec::decode(rebuilt.data(), rebuilt.size(), why);
    expect(again && again->sequence == snapshot->sequence && sameBits(again->gameTime, snapshot->gameTime) &&
           again->entries == snapshot->entries);
    return 0;
}
