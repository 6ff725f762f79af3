#pragma once
// The save snapshot: every file the game keeps, taken at one moment and written as one unit, so
// the prefs and the records on disk always come from the same moment of play.
//
//   "GSSN" | u16 format version | u16 flags (0) | u32 total length | u64 sequence
//   | f64 game time (seconds of play in the run that took it) | u32 entry count
//   then per entry: u16 name length | name | u32 size | bytes
//   then u32 CRC-32 of every byte before it.                                  (little endian)
//
// The total length lets a reader ignore bytes past the end (a slot that held a longer snapshot
// before). Entry names are plain file names (no '/', at most 255 bytes); the entries keep what
// the files of the older one-file-each layout held, byte for byte.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

inline constexpr std::size_t kMaxSnapshotBytes = 16u << 20;

struct Snapshot {
    std::uint64_t sequence = 0;
    double gameTime = 0.0;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> entries;
    const std::vector<std::uint8_t>* find(std::string_view name) const;
};

// Builds a snapshot in a caller's buffer (cleared first); with a buffer that has the room it
// allocates nothing.
class SnapshotBuilder {
public:
    SnapshotBuilder(std::vector<std::uint8_t>& out, std::uint64_t sequence, double gameTime);
    // Appends an entry; the bytes come from `fill`, which appends them to the buffer it is given.
    void add(std::string_view name, const std::uint8_t* data, std::size_t size);
    template <class Fill>
    void addFilled(std::string_view name, Fill&& fill) {
        const std::size_t at = beginEntry(name);
        fill(out_);
        endEntry(at);
    }
    // Writes the count, the length and the checksum; the buffer then holds the snapshot.
    void finish();

private:
    std::size_t beginEntry(std::string_view name);
    void endEntry(std::size_t sizeAt);

    std::vector<std::uint8_t>& out_;
    std::uint32_t count_ = 0;
};

namespace snapshot_codec {

bool validEntryName(std::string_view name);
// nullopt, with the reason in `why`, when the bytes are not a whole snapshot.
std::optional<Snapshot> decode(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace snapshot_codec
}  // namespace eng
