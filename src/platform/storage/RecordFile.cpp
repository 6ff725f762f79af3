/*
 * Turns records into checksummed bytes and back, and passes those bytes to and from disk. encode()
 * writes through Out. decode() has checkFrame() check the outside of the file, then an In cursor
 * reads the header and each member up to the checksum, and a mismatch ends in RecordError. The
 * append() and extract() overloads join the visit() templates of the header to the variant values
 * held in DecodedRecord. The byte layout is also written by ByteWriter in RecordEncoder.h, so a
 * change to one must be made in the other.
 */
#include "platform/storage/RecordFile.h"

#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/base/Utf8.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordEncoder.h"

namespace eng {

// Searches in member order and returns the first match, or nullptr. The pointer leads into
// members, so adding or removing members can invalidate it.
const RecordValue* DecodedRecord::find(const std::string& name) const {
    for (auto& [n, v] : members)
        if (n == name) return &v;
    return nullptr;
}

namespace record_codec {
namespace {

// Append-only buffer for encode(). Numbers are split by shifting, low byte first, so the bytes
// don't depend on the byte order of the machine.
class Out {
public:
    std::vector<std::uint8_t> bytes;
    void u8(std::uint8_t v) { bytes.push_back(v); }
    // 0x1234 is written as 34 12.
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The cast keeps the bit pattern: -1 is written as FF FF FF FF, and In::i32 turns it back into
    // -1.
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Copies the bits of the float instead of converting its value, so it reads back bit for bit.
    void f32(float v) {
        std::uint32_t u;
        std::memcpy(&u, &v, 4);
        u32(u);
    }
    void str(const std::string& s) {
        // The length has to fit the u16 in front of the text. Without this check a string of 65536
        // bytes would be written with length 0 and its text taken for the next fields.
        if (s.size() > 0xFFFF) throw std::length_error("record string longer than 65535 bytes");
        u16(static_cast<std::uint16_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

// A cursor over the bytes before end_, which decode() sets to where the checksum starts. It keeps
// references to the buffer and the file name, so both must outlive it.
class In {
public:
    In(const std::vector<std::uint8_t>& b, std::size_t end, const std::string& file)
        : b_(b), end_(end), file_(file) {}
    // Cannot wrap below zero: the reads call need() before they move pos_, so pos_ stays at or
    // below end_.
    std::size_t left() const { return end_ - pos_; }
    // Throws unless n more bytes are there; `what` only names the field in the message. Comparing
    // n with what is left avoids a sum such as pos_ + n, which could overflow.
    void need(std::size_t n, const char* what) {
        if (n > left())
            throw RecordError(file_, std::string("truncated: ") + what + " needs " + std::to_string(n) +
                                         " bytes, " + std::to_string(left()) + " left");
    }
    std::uint8_t u8(const char* what) {
        need(1, what);
        return b_[pos_++];
    }
    std::uint16_t u16(const char* what) {
        need(2, what);
        std::uint16_t v = static_cast<std::uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a high byte
        // of 0x80 or more shifted by 24 would reach the sign bit.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(b_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t i32(const char* what) { return static_cast<std::int32_t>(u32(what)); }
    float f32(const char* what) {
        std::uint32_t u = u32(what);
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    // Every text in a record is UTF-8: names and strings end up in JSON (the state dump) and in
    // log lines, and text that is not would make those fail later, far from the file.
    std::string str(const char* what) {
        // The length comes first and is checked against the bytes left before the text is touched.
        // A length of 0 gives an empty string, which callers must refuse themselves where it makes
        // no sense.
        std::uint16_t n = u16(what);
        need(n, what);
        std::string s(reinterpret_cast<const char*>(b_.data() + pos_), n);
        // Checked before pos_ moves on, so the position in the message is the first byte of the
        // text, just after its length.
        if (!isValidUtf8(s)) fail(std::string(what) + " at byte " + std::to_string(pos_) + " is not UTF-8");
        pos_ += n;
        return s;
    }
    // Being noreturn lets readValue() end in a call to it with no return value after.
    [[noreturn]] void fail(const std::string& reason) const { throw RecordError(file_, reason); }

private:
    const std::vector<std::uint8_t>& b_;
    std::size_t end_;
    std::size_t pos_ = 0;
    const std::string& file_;
};

}  // namespace

// The cases follow the order of the alternatives in RecordValue, so reordering that variant means
// reordering these. The index is one less than the matching Tag: an int32 map has index 5 and tag
// 6.
const char* tagName(const RecordValue& v) {
    switch (v.index()) {
        case 0:
            return "int32";
        case 1:
            return "float32";
        case 2:
            return "bool";
        case 3:
            return "string";
        case 4:
            return "int32 list";
        case 5:
            return "int32 map";
    }
    // Reached only by a variant left without a value, whose index is variant_npos.
    return "?";
}

// Writes the header, the members in their stored order, then the checksum. Member names must
// differ, because decode() refuses a record that repeats one.
std::vector<std::uint8_t> encode(const DecodedRecord& record) {
    Out o;
    for (char c : kMagic)
        o.u8(static_cast<std::uint8_t>(c));
    o.u16(kFormatVersion);
    o.u16(0);
    o.str(record.type);
    o.u32(static_cast<std::uint32_t>(record.members.size()));
    for (auto& [name, value] : record.members) {
        o.str(name);
        // The type held by the variant picks both the tag and the form of the value; readValue()
        // must read the same form back for that tag.
        std::visit(
            [&o](auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    o.u8(kInt32);
                    o.i32(v);
                } else if constexpr (std::is_same_v<T, float>) {
                    o.u8(kFloat32);
                    o.f32(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    o.u8(kBool);
                    o.u8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::string>) {
                    o.u8(kString);
                    o.str(v);
                } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                    o.u8(kInt32List);
                    o.u32(static_cast<std::uint32_t>(v.size()));
                    for (auto x : v)
                        o.i32(x);
                } else {
                    // RecordMap is the one alternative left for this branch. A std::map is walked
                    // in key order, so equal maps give equal bytes.
                    o.u8(kInt32Map);
                    o.u32(static_cast<std::uint32_t>(v.size()));
                    for (auto& [k, x] : v) {
                        o.i32(k);
                        o.i32(x);
                    }
                }
            },
            value);
    }
    // Computed before it is appended, so it covers everything in front of itself, which is the
    // range checkFrame() checks.
    std::uint32_t crc = crc32(o.bytes.data(), o.bytes.size());
    o.u32(crc);
    // The buffer is a member of o, not a local variable, so without the move it would be copied.
    return std::move(o.bytes);
}

namespace {

// The frame around the body: size, magic and the trailing checksum. Returns where the body ends.
std::size_t checkFrame(const std::vector<std::uint8_t>& bytes, const std::string& file) {
    // The size of a record with an empty name and no members: magic 4, version 2, flags 2, name
    // length 2, member count 4, checksum 4, so 18 bytes.
    constexpr std::size_t kMinSize = 4 + 2 + 2 + 2 + 4 + 4;
    // The order matters: the size checks come first so that the magic comparison and the
    // subtraction of 4 below stay inside the buffer.
    if (bytes.empty()) throw RecordError(file, "file is empty");
    if (bytes.size() > kMaxFileBytes) throw RecordError(file, "file is larger than the record size cap");
    if (bytes.size() < kMinSize)
        throw RecordError(file,
                          "truncated: " + std::to_string(bytes.size()) + " bytes is too short for a record");
    // Tested ahead of the checksum, so a file of another kind is reported as such and not as a
    // damaged record.
    if (std::memcmp(bytes.data(), kMagic, 4) != 0) throw RecordError(file, "not a record file (bad magic)");
    // For a file of 18 bytes the body is bytes 0 to 13 and the checksum bytes 14 to 17.
    std::size_t body = bytes.size() - 4;
    std::uint32_t stored = 0;
    for (int i = 0; i < 4; ++i)
        stored |= static_cast<std::uint32_t>(bytes[body + i]) << (8 * i);
    if (crc32(bytes.data(), body) != stored)
        throw RecordError(file, "checksum mismatch (damaged or truncated)");
    return body;
}

// The header: magic, format version, flags, the record type name. Returns the member count.
std::uint32_t readHeader(In& in, DecodedRecord& rec) {
    // checkFrame() has compared the magic already; this only steps over it.
    for (int i = 0; i < 4; ++i)
        in.u8("magic");
    std::uint16_t version = in.u16("version");
    // Only an exact match is read, so raising kFormatVersion makes existing files unreadable
    // unless the older layout is handled here.
    if (version != kFormatVersion)
        in.fail("format version " + std::to_string(version) + " is not supported (this build reads " +
                std::to_string(kFormatVersion) + ")");
    // Read to move past it; the value is ignored.
    in.u16("flags");
    rec.type = in.str("record type name");
    if (rec.type.empty()) in.fail("record type name is empty");
    // With 10 bytes left a count of 3 passes and 4 is refused, since 10 / 3 is 3.
    std::uint32_t count = in.u32("member count");
    // Every member takes at least a name length and a tag.
    if (count > in.left() / 3) in.fail("member count " + std::to_string(count) + " exceeds the bytes left");
    return count;
}

std::vector<std::int32_t> readList(In& in, const std::string& name) {
    std::uint32_t n = in.u32("list length");
    // Checked before reserve(), so a damaged length cannot ask for a huge allocation. Dividing the
    // bytes left avoids overflow in n * 4: with 12 bytes left, 3 items pass and 4 do not.
    if (n > in.left() / 4)
        in.fail("list '" + name + "' length " + std::to_string(n) + " exceeds the bytes left");
    std::vector<std::int32_t> v;
    v.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        v.push_back(in.i32("list item"));
    return v;
}

RecordMap readMap(In& in, const std::string& name) {
    std::uint32_t n = in.u32("map size");
    // A pair takes 8 bytes, 4 for the key and 4 for the value.
    if (n > in.left() / 8)
        in.fail("map '" + name + "' size " + std::to_string(n) + " exceeds the bytes left");
    RecordMap mp;
    for (std::uint32_t i = 0; i < n; ++i) {
        std::int32_t k = in.i32("map key");
        std::int32_t x = in.i32("map value");
        // emplace() keeps the first value of a repeated key, so without this check the second
        // would vanish silently.
        if (!mp.emplace(k, x).second) in.fail("map '" + name + "' repeats key " + std::to_string(k));
    }
    return mp;
}

// One member's value, by its type tag.
RecordValue readValue(In& in, const std::string& name) {
    std::uint8_t tag = in.u8("member type tag");
    switch (tag) {
        case kInt32:
            return in.i32("int32 value");
        case kFloat32:
            return in.f32("float32 value");
        case kBool: {
            std::uint8_t b = in.u8("bool value");
            // encode() writes only 0 or 1, so another value means the bytes are not what it wrote.
            if (b > 1) in.fail("member '" + name + "' has bool value " + std::to_string(b));
            // The comparison gives a bool, so the variant takes its bool alternative; returning b
            // itself would make it an int32.
            return b == 1;
        }
        case kString:
            return in.str("string value");
        case kInt32List:
            return readList(in, name);
        case kInt32Map:
            return readMap(in, name);
    }
    // An unknown tag cannot be skipped, because its value carries no general length that would
    // tell where the next member starts.
    in.fail("member '" + name + "' has unknown type tag " + std::to_string(tag));
}

}  // namespace

DecodedRecord decode(const std::vector<std::uint8_t>& bytes, const std::string& file) {
    // checkFrame() runs before the cursor exists, so the fields are parsed only once size, magic
    // and checksum have passed.
    In in(bytes, checkFrame(bytes, file), file);
    DecodedRecord rec;
    const std::uint32_t count = readHeader(in, rec);
    // find() returns the first match only, so a repeated name would hide the later value; it is
    // refused instead.
    std::set<std::string> seen;
    for (std::uint32_t m = 0; m < count; ++m) {
        std::string name = in.str("member name");
        if (!seen.insert(name).second) in.fail("member '" + name + "' appears twice");
        RecordValue value = readValue(in, name);
        rec.members.emplace_back(std::move(name), std::move(value));
    }
    // Bytes left over mean the member count and the content disagree, even though the checksum
    // matched.
    if (in.left() != 0) in.fail(std::to_string(in.left()) + " unexpected bytes after the last member");
    return rec;
}

// Gives an object with "type" and "members". Member order is not kept in it.
nlohmann::json toJson(const DecodedRecord& record) {
    nlohmann::json members = nlohmann::json::object();
    for (auto& member : record.members) {
        const std::string& name = member.first;
        std::visit(
            [&members, &name](auto& v) {
                using T = std::decay_t<decltype(v)>;
                // JSON object keys are text, so the map {3: 7} becomes {"3": 7}. Left to the
                // library, a map with integer keys would come out as an array of pairs.
                if constexpr (std::is_same_v<T, RecordMap>) {
                    nlohmann::json m = nlohmann::json::object();
                    for (auto& [k, x] : v)
                        m[std::to_string(k)] = x;
                    members[name] = m;
                } else {
                    members[name] = v;
                }
            },
            member.second);
    }
    return nlohmann::json{{"type", record.type}, {"members", members}};
}

}  // namespace record_codec

namespace record_detail {
namespace {
template <class T>
void take(const DecodedRecord& in, const std::string& file, const char* name, T& value) {
    // The lookup goes from the field to the record, so members of the file that no field asks for
    // are ignored.
    const RecordValue* v = in.find(name);
    if (!v) return;  // members added after the file was written keep their defaults
    // The stored type must match exactly; an int32 in the file does not fill a float field. The
    // T{} value is built only to name the expected type.
    if (!std::holds_alternative<T>(*v))
        throw RecordError(file, std::string("member '") + name + "' holds " + record_codec::tagName(*v) +
                                    ", expected " + record_codec::tagName(RecordValue(T{})));
    value = std::get<T>(*v);
}
}  // namespace

// The overload chosen by the type of the field fixes the variant alternative, and with it the tag
// encode() writes. A new value type needs an overload here and in extract(), as well as a tag, a
// tagName() case and a branch in encode(), readValue() and ByteWriter.
void append(DecodedRecord& out, const char* name, std::int32_t v) {
    out.members.emplace_back(name, v);
}
void append(DecodedRecord& out, const char* name, float v) {
    out.members.emplace_back(name, v);
}
void append(DecodedRecord& out, const char* name, bool v) {
    out.members.emplace_back(name, v);
}
void append(DecodedRecord& out, const char* name, const std::string& v) {
    out.members.emplace_back(name, v);
}
void append(DecodedRecord& out, const char* name, const std::vector<std::int32_t>& v) {
    out.members.emplace_back(name, v);
}
void append(DecodedRecord& out, const char* name, const RecordMap& v) {
    out.members.emplace_back(name, v);
}
// These overloads pass the field to take() with its own type, so a field whose type changed since
// the file was written raises RecordError and is not converted.
void extract(const DecodedRecord& in, const std::string& f, const char* n, std::int32_t& v) {
    take(in, f, n, v);
}
void extract(const DecodedRecord& in, const std::string& f, const char* n, float& v) {
    take(in, f, n, v);
}
void extract(const DecodedRecord& in, const std::string& f, const char* n, bool& v) {
    take(in, f, n, v);
}
void extract(const DecodedRecord& in, const std::string& f, const char* n, std::string& v) {
    take(in, f, n, v);
}
void extract(const DecodedRecord& in, const std::string& f, const char* n, std::vector<std::int32_t>& v) {
    take(in, f, n, v);
}
void extract(const DecodedRecord& in, const std::string& f, const char* n, RecordMap& v) {
    take(in, f, n, v);
}

}  // namespace record_detail

namespace record_file {

// The record is encoded in full before write() is called, so a string that is too long throws
// before the disk is touched.
void writeDecoded(const std::filesystem::path& path, const DecodedRecord& record) {
    atomic_file::write(path, record_codec::encode(record));
}

// A missing file gives nullopt, while one that cannot be read or decoded throws, so callers can
// tell a first start from damage.
std::optional<DecodedRecord> readDecoded(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = atomic_file::read(path, record_codec::kMaxFileBytes);
    } catch (const StorageError& e) {
        // Turned into RecordError so callers have one type to catch for a bad file. Only the
        // reason is passed, as RecordError puts the path in front itself.
        throw RecordError(path.string(), e.reason());
    }
    if (!bytes) return std::nullopt;
    return record_codec::decode(*bytes, path.string());
}

}  // namespace record_file
}  // namespace eng
