#pragma once
// A typed record written straight into a byte buffer, in the record file encoding
// (RecordFile.h), without building the decoded form first: saving a record on the frame then
// allocates nothing once the buffer has the room.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/Bytes.h"
#include "platform/storage/RecordFile.h"

namespace eng::record_codec {

enum Tag : std::uint8_t { kInt32 = 1, kFloat32 = 2, kBool = 3, kString = 4, kInt32List = 5, kInt32Map = 6 };
inline constexpr char kMagic[4] = {'G', 'S', 'R', 'C'};

namespace encode_detail {

inline void str(std::vector<std::uint8_t>& out, const char* s, std::size_t n) {
    if (n > 0xFFFF) throw std::length_error("record string longer than 65535 bytes");
    bytes::u16(out, static_cast<std::uint16_t>(n));
    bytes::raw(out, s, n);
}

struct ByteWriter {
    std::vector<std::uint8_t>& out;
    std::uint32_t count = 0;

    void member(const char* name, Tag tag) {
        str(out, name, std::strlen(name));
        bytes::u8(out, tag);
        ++count;
    }
    void operator()(const char* name, const std::int32_t& v) {
        member(name, kInt32);
        bytes::u32(out, static_cast<std::uint32_t>(v));
    }
    void operator()(const char* name, const float& v) {
        member(name, kFloat32);
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        bytes::u32(out, u);
    }
    void operator()(const char* name, const bool& v) {
        member(name, kBool);
        bytes::u8(out, v ? 1 : 0);
    }
    void operator()(const char* name, const std::string& v) {
        member(name, kString);
        str(out, v.data(), v.size());
    }
    void operator()(const char* name, const std::vector<std::int32_t>& v) {
        member(name, kInt32List);
        bytes::u32(out, static_cast<std::uint32_t>(v.size()));
        for (std::int32_t x : v)
            bytes::u32(out, static_cast<std::uint32_t>(x));
    }
    void operator()(const char* name, const RecordMap& v) {
        member(name, kInt32Map);
        bytes::u32(out, static_cast<std::uint32_t>(v.size()));
        for (auto& [k, x] : v) {
            bytes::u32(out, static_cast<std::uint32_t>(k));
            bytes::u32(out, static_cast<std::uint32_t>(x));
        }
    }
};

}  // namespace encode_detail

// Replaces the buffer's contents with the encoded record (the same bytes encode(toDecoded(r))
// gives).
template <class R>
void encodeInto(const R& record, std::vector<std::uint8_t>& out) {
    out.clear();
    for (char c : kMagic)  // byte by byte: an insert here trips a GCC 12 -O3 false warning
        bytes::u8(out, static_cast<std::uint8_t>(c));
    bytes::u16(out, kFormatVersion);
    bytes::u16(out, 0);
    encode_detail::str(out, R::kRecordName, std::strlen(R::kRecordName));
    const std::size_t countAt = out.size();
    bytes::u32(out, 0);
    encode_detail::ByteWriter w{out};
    // visit() only reads through the writer; it is declared non-const for the reader's sake.
    const_cast<R&>(record).visit(w);
    bytes::patchU32(out, countAt, w.count);
    bytes::u32(out, crc32(out.data(), out.size()));
}

}  // namespace eng::record_codec
