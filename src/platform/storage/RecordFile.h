#pragma once
// Record files: a small self-describing binary encoding for saved records.
//
//   "GSRC" | u16 format version | u16 flags (0) | str record type name | u32 member count
//   then per member: str name | u8 type tag | value
//   then u32 CRC-32 of every byte before it.                      (little endian; str = u16 length + bytes)
//
// Values: int32, float32, bool (one byte), str, int32 list (u32 count + items), int32->int32 map
// (u32 count + key/value pairs). Every str is UTF-8. The reader checks every length against the
// bytes left, the file against a size cap, and every str for UTF-8; any mismatch raises
// RecordError with the file and the reason.
//
// A record type R declares `static constexpr const char* kRecordName` and
// `template <class V> void visit(V& v)` calling v("member", field) in declaration order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class RecordError : public std::runtime_error {
public:
    RecordError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), file_(file), reason_(reason) {}
    const std::string& file() const { return file_; }
    const std::string& reason() const { return reason_; }

private:
    std::string file_, reason_;
};

using RecordMap = std::map<std::int32_t, std::int32_t>;
using RecordValue =
    std::variant<std::int32_t, float, bool, std::string, std::vector<std::int32_t>, RecordMap>;

struct DecodedRecord {
    std::string type;
    std::vector<std::pair<std::string, RecordValue>> members;
    const RecordValue* find(const std::string& name) const;
};

namespace record_codec {

inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::size_t kMaxFileBytes = 1u << 20;

std::vector<std::uint8_t> encode(const DecodedRecord& record);
// `file` names the source in errors.
DecodedRecord decode(const std::vector<std::uint8_t>& bytes, const std::string& file);
nlohmann::json toJson(const DecodedRecord& record);
const char* tagName(const RecordValue& v);

}  // namespace record_codec

namespace record_detail {

// Out of line on purpose: building the variant inline at -O3 trips a GCC 12 false positive
// (maybe-uninitialized inside std::map), and these are not hot.
void append(DecodedRecord& out, const char* name, std::int32_t v);
void append(DecodedRecord& out, const char* name, float v);
void append(DecodedRecord& out, const char* name, bool v);
void append(DecodedRecord& out, const char* name, const std::string& v);
void append(DecodedRecord& out, const char* name, const std::vector<std::int32_t>& v);
void append(DecodedRecord& out, const char* name, const RecordMap& v);
// Copies the member into v when the record has it; throws RecordError on a type mismatch.
void extract(const DecodedRecord& in, const std::string& file, const char* name, std::int32_t& v);
void extract(const DecodedRecord& in, const std::string& file, const char* name, float& v);
void extract(const DecodedRecord& in, const std::string& file, const char* name, bool& v);
void extract(const DecodedRecord& in, const std::string& file, const char* name, std::string& v);
void extract(const DecodedRecord& in, const std::string& file, const char* name,
             std::vector<std::int32_t>& v);
void extract(const DecodedRecord& in, const std::string& file, const char* name, RecordMap& v);

struct Writer {
    DecodedRecord& out;
    template <class T>
    void operator()(const char* name, T& value) {
        append(out, name, value);
    }
};

struct Reader {
    const DecodedRecord& in;
    const std::string& file;
    template <class T>
    void operator()(const char* name, T& value) {
        extract(in, file, name, value);
    }
};

}  // namespace record_detail

template <class R>
DecodedRecord toDecoded(const R& record) {
    DecodedRecord d;
    d.type = R::kRecordName;
    R copy = record;
    record_detail::Writer w{d};
    copy.visit(w);
    return d;
}

template <class R>
R fromDecoded(const DecodedRecord& d, const std::string& file) {
    if (d.type != R::kRecordName)
        throw RecordError(file, "holds a " + d.type + " record, expected " + R::kRecordName);
    R r{};
    record_detail::Reader rd{d, file};
    r.visit(rd);
    return r;
}

namespace record_file {

// Throws StorageError when the file cannot be written (the old file stays).
void writeDecoded(const std::filesystem::path& path, const DecodedRecord& record);
// nullopt when the file does not exist; RecordError when it exists but cannot be decoded.
std::optional<DecodedRecord> readDecoded(const std::filesystem::path& path);

template <class R>
void write(const std::filesystem::path& path, const R& record) {
    writeDecoded(path, toDecoded(record));
}

template <class R>
std::optional<R> read(const std::filesystem::path& path) {
    auto d = readDecoded(path);
    if (!d) return std::nullopt;
    return fromDecoded<R>(*d, path.string());
}

}  // namespace record_file
}  // namespace eng
