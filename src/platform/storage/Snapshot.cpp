/*
 * Turns named byte entries into one checksummed block and back. The builder appends to the
 * caller's buffer, leaving zeros where a size is not known yet and patching them later: endEntry
 * fills in an entry's size, finish the count, total length and checksum. A buffer is therefore
 * decodable only after finish. decode checks the header and checksum first and then walks the
 * entries, giving up with a reason at the first thing that does not fit.
 */
#include "platform/storage/Snapshot.h"

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Bytes.h"

namespace eng {
namespace {
constexpr std::uint8_t kMagic[4] = {'G', 'S', 'S', 'N'};
constexpr std::uint16_t kVersion = 1;
// Where the header's fields sit.
constexpr std::size_t kLengthAt = 8;
// Magic 4, version 2, flags 2 and length 4 make 12; sequence and game time add 8 each, which puts
// the count at 28 and the first entry at 32.
constexpr std::size_t kCountAt = 28;
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kMaxEntrySize = kMaxSnapshotBytes;
}  // namespace

const std::vector<std::uint8_t>* Snapshot::find(std::string_view name) const {
    for (auto& [n, bytes] : entries)
        if (n == name) return &bytes;
    return nullptr;
}

SnapshotBuilder::SnapshotBuilder(std::vector<std::uint8_t>& out, std::uint64_t sequence, double gameTime)
    : out_(out) {
    out_.clear();
    for (std::uint8_t c : kMagic)  // byte by byte: an insert here trips a GCC 12 -O3 false warning
        bytes::u8(out_, c);
    bytes::u16(out_, kVersion);
    bytes::u16(out_, 0);
    bytes::u32(out_, 0);  // total length, at the end
    bytes::u64(out_, sequence);
    bytes::f64(out_, gameTime);
    bytes::u32(out_, 0);  // entry count, at the end
}

// Returns an offset, not a pointer, because the buffer may move as the entry's bytes are appended.
// Each call needs its endEntry before the next entry begins.
std::size_t SnapshotBuilder::beginEntry(std::string_view name) {
    bytes::u16(out_, static_cast<std::uint16_t>(name.size()));
    bytes::raw(out_, name.data(), name.size());
    const std::size_t sizeAt = out_.size();
    bytes::u32(out_, 0);
    return sizeAt;
}

void SnapshotBuilder::endEntry(std::size_t sizeAt) {
    // The 4 is the size field itself: with the field at 40 and the buffer now 54 long, the entry
    // holds 10 bytes.
    bytes::patchU32(out_, sizeAt, static_cast<std::uint32_t>(out_.size() - sizeAt - 4));
    ++count_;
}

void SnapshotBuilder::add(std::string_view name, const std::uint8_t* data, std::size_t size) {
    const std::size_t at = beginEntry(name);
    bytes::raw(out_, data, size);
    endEntry(at);
}

void SnapshotBuilder::finish() {
    bytes::patchU32(out_, kCountAt, count_);
    // Count and length go in before the checksum is taken, since it covers them. The length
    // includes the 4 checksum bytes that are not appended yet.
    bytes::patchU32(out_, kLengthAt, static_cast<std::uint32_t>(out_.size() + 4));
    bytes::u32(out_, crc32(out_.data(), out_.size()));
}

namespace snapshot_codec {

// Keeps a name to a single path component: separators, the two dot names and embedded zero bytes
// are refused.
bool validEntryName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\0') return false;
    return true;
}

namespace {

// The header: magic, version, length and checksum; the reader is left at the entries.
bool readHeader(const std::uint8_t* data, std::size_t size, Snapshot& s, std::uint32_t& count,
                std::size_t& length, std::string& why) {
    // The size test comes first, so the magic is not compared past the end of a short buffer. The
    // smallest snapshot is 36 bytes: a header, no entries and the checksum.
    if (size < kHeaderBytes + 4 || std::memcmp(data, kMagic, 4) != 0) {
        why = size < kHeaderBytes + 4 ? "too short to be a snapshot" : "not a snapshot (wrong magic)";
        return false;
    }
    bytes::Reader r(data + 4, size - 4);
    std::uint16_t version = 0, flags = 0;
    std::uint32_t total = 0;
    r.u16(version);
    r.u16(flags);
    r.u32(total);
    // Tested before length and checksum, so a different format is reported as such and not as
    // damage.
    if (version != kVersion) {
        why = "snapshot format version " + std::to_string(version) + " (this build reads " +
              std::to_string(kVersion) + ")";
        return false;
    }
    // Both bounds guard the checksum read below. With a total of 300 in a 500-byte file, the
    // checksum sits at 296 and covers bytes 0 to 295; the other 200 are ignored.
    if (total < kHeaderBytes + 4 || total > size) {
        why = "incomplete: it says " + std::to_string(total) + " bytes and holds " + std::to_string(size);
        return false;
    }
    std::uint32_t crc = 0;
    bytes::Reader(data + total - 4, 4).u32(crc);
    if (crc != crc32(data, total - 4)) {
        why = "checksum mismatch (a write that did not finish)";
        return false;
    }
    r.u64(s.sequence);
    r.f64(s.gameTime);
    r.u32(count);
    length = total;
    return true;
}

}  // namespace

std::optional<Snapshot> decode(const std::uint8_t* data, std::size_t size, std::string& why) {
    Snapshot s;
    std::uint32_t count = 0;
    std::size_t length = 0;
    if (!readHeader(data, size, s, count, length, why)) return std::nullopt;
    // Spans the entries alone, without header or checksum, so an entry size cannot reach into the
    // checksum.
    bytes::Reader r(data + kHeaderBytes, length - kHeaderBytes - 4);
    for (std::uint32_t k = 0; k < count; ++k) {
        std::uint16_t nameSize = 0;
        std::uint32_t entrySize = 0;
        const std::uint8_t* name = nullptr;
        const std::uint8_t* body = nullptr;
        if (!r.u16(nameSize) || !r.span(nameSize, name) || !r.u32(entrySize) || entrySize > kMaxEntrySize ||
            !r.span(entrySize, body)) {
            why = "entry " + std::to_string(k) + " runs past the end";
            return std::nullopt;
        }
        std::string n(reinterpret_cast<const char*>(name), nameSize);
        // A repeated name is refused because find would return just the first of the two.
        if (!validEntryName(n) || s.find(n)) {
            why =
                "entry " + std::to_string(k) + " has " + (s.find(n) ? "a repeated" : "an invalid") + " name";
            return std::nullopt;
        }
        s.entries.emplace_back(std::move(n), std::vector<std::uint8_t>(body, body + entrySize));
    }
    if (r.left() != 0) {
        why = std::to_string(r.left()) + " stray bytes after the last entry";
        return std::nullopt;
    }
    return s;
}

}  // namespace snapshot_codec
}  // namespace eng
