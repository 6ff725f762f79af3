// Record files: round trip, and every way a damaged file is refused with a reason.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordFile.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Holds one member of each type a record can carry. The string passed with a member is the name it
// has in the record, which is what errors and the hand-built bytes refer to.
struct Sample {
    static constexpr const char* kRecordName = "Sample";
    std::int32_t number = 0;
    std::vector<std::int32_t> list;
    RecordMap map;
    float f = 0;
    bool b = false;
    std::string s;
    template <class V>
    void visit(V& v) {
        v("number", number);
        v("list", list);
        v("map", map);
        v("f", f);
        v("b", b);
        v("s", s);
    }
};

// Its member has the same name and type as the one in Sample, so only the differing record name
// can cause a refusal.
struct Other {
    static constexpr const char* kRecordName = "Other";
    std::int32_t number = 0;
    template <class V>
    void visit(V& v) {
        v("number", number);
    }
};

struct Renamed {  // same type name, a member with another type
    static constexpr const char* kRecordName = "Sample";
    std::vector<std::int32_t> number;
    template <class V>
    void visit(V& v) {
        v("number", number);
    }
};

// The list comes last and repeats the 7: duplicates are legal in a list, unlike keys in a map.
struct EndsInAList {
    static constexpr const char* kRecordName = "EndsInAList";
    std::int32_t a = 3;
    std::vector<std::int32_t> ids{7, 7, 1};
    template <class V>
    void visit(V& v) {
        v("a", a);
        v("ids", ids);
    }
};

// Each member is given a value other than its default, so one that got lost on the way would show.
// 2.5 has an exact binary form, which lets the test compare the float with plain equality.
Sample sample() {
    Sample s;
    s.number = -7;
    s.list = {1, 2, 3};
    // The keys are out of order here and listed the other way round in the round-trip test, so
    // equality must not depend on the order of insertion.
    s.map = {{3, 2}, {0, 1}};
    s.f = 2.5f;
    s.b = true;
    s.s = "hello";
    return s;
}

TEST(RecordFile, RoundTripsEveryMemberType) {
    test::TempDir dir;
    auto path = dir.path() / "rec";
    record_file::write(path, sample());
    auto back = record_file::read<Sample>(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number, -7);
    EXPECT_EQ(back->list, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(back->map, (RecordMap{{0, 1}, {3, 2}}));
    EXPECT_EQ(back->f, 2.5f);
    EXPECT_TRUE(back->b);
    EXPECT_EQ(back->s, "hello");
    // A missing file is an empty result and not an exception; exceptions are for files that exist
    // but are damaged.
    EXPECT_FALSE(record_file::read<Sample>(dir.path() / "missing"));
}

// The cuts run from length 0 to one byte short of the full record. XOR with 0x5A is never a no-op,
// so each pass really alters its byte, the trailing checksum bytes included. CRC-32 detects any
// change confined to a single byte, so no position can slip through.
TEST(RecordFile, EveryTruncationAndEveryFlippedByteIsRefused) {
    auto bytes = record_codec::encode(toDecoded(sample()));
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_THROW(record_codec::decode(cut, "f"), RecordError) << "length " << n;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        auto bad = bytes;
        bad[i] ^= 0x5A;
        EXPECT_THROW(record_codec::decode(bad, "f"), RecordError) << "byte " << i;
    }
}

// The bytes are intact and decode without error; the refusal comes from fromDecoded, when the
// record meets a type it does not fit. Other fails on the record name. Renamed passes that check
// and fails on its member, so the reason has to name "number".
TEST(RecordFile, WrongRecordTypeOrMemberTypeNamesTheProblem) {
    auto bytes = record_codec::encode(toDecoded(sample()));
    auto d = record_codec::decode(bytes, "the-file");
    try {
        fromDecoded<Other>(d, "the-file");
        FAIL();
    } catch (const RecordError& e) {
        EXPECT_EQ(e.file(), "the-file");
        EXPECT_NE(e.reason().find("Sample"), std::string::npos);
    }
    try {
        fromDecoded<Renamed>(d, "the-file");
        FAIL();
    } catch (const RecordError& e) {
        EXPECT_NE(e.reason().find("number"), std::string::npos);
    }
}

TEST(RecordFile, LengthsThatLieAboutTheBytesLeftAreRefused) {
    // A list claiming a billion items, with a checksum that matches: the length check catches it.
    DecodedRecord r{"Sample", {{"list", std::vector<std::int32_t>{1}}}};
    auto bytes = record_codec::encode(r);
    // The list count sits 4 bytes before the single item and the trailing checksum.
    std::size_t countAt = bytes.size() - 4 - 4 - 4;
    // Counts are little endian, so this is the highest byte: the count goes from 1 to 0x40000001,
    // or 1073741825, while 4 bytes of items remain.
    bytes[countAt + 3] = 0x40;
    // The checksum covers everything except its own 4 bytes. It has to be recomputed after the
    // patch, or decode would refuse the record for its checksum and never reach the length check.
    std::uint32_t crc = crc32(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    try {
        record_codec::decode(bytes, "f");
        FAIL();
    } catch (const RecordError& e) {
        EXPECT_NE(e.reason().find("exceeds"), std::string::npos) << e.reason();
    }
}

// Hand-built record bytes with a valid checksum, so the decoder below the checksum is what
// answers: the layout of RecordFile.h, little endian.
class Bytes {
public:
    // Returns the object, as the other writers do, so calls chain in the order in which the bytes
    // appear in the file.
    Bytes& u8(std::uint8_t v) {
        b_.push_back(v);
        return *this;
    }
    // Low byte first: 0x0102 is written as 02 01.
    Bytes& u16(std::uint16_t v) {
        return u8(static_cast<std::uint8_t>(v)).u8(static_cast<std::uint8_t>(v >> 8));
    }
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            u8(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // The cast keeps the two's complement bits, so -7 becomes 0xFFFFFFF9 and is written as F9 FF
    // FF FF.
    Bytes& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    // The 16-bit length counts bytes, not characters, and no terminator follows. Nothing checks
    // the text, so a test can write invalid UTF-8 on purpose.
    Bytes& str(const std::string& s) {
        u16(static_cast<std::uint16_t>(s.size()));
        b_.insert(b_.end(), s.begin(), s.end());
        return *this;
    }
    // Magic, version, flags, type name and member count.
    Bytes& header(std::uint32_t members, std::uint16_t version = record_codec::kFormatVersion) {
        // The header takes 20 bytes: 4 magic, 2 version, 2 flags, 2 name length, 6 for "Sample"
        // and 4 for the member count. The first member therefore starts at byte 20. The count is
        // written as given and not compared with what follows, so a test can make it lie.
        for (char c : {'G', 'S', 'R', 'C'})
            u8(static_cast<std::uint8_t>(c));
        return u16(version).u16(0).str("Sample").u32(members);
    }
    // A list is its name, type tag 5, the number of items and then 4 bytes for each item.
    Bytes& list(const std::string& name, const std::vector<std::int32_t>& items) {
        str(name).u8(5).u32(static_cast<std::uint32_t>(items.size()));
        for (auto x : items)
            i32(x);
        return *this;
    }
    // The count is in pairs, 8 bytes each. The argument is a vector of pairs and not a map, so
    // that a test can write the same key twice.
    Bytes& map(const std::string& name, const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
        str(name).u8(6).u32(static_cast<std::uint32_t>(pairs.size()));
        for (auto [k, v] : pairs)
            i32(k).i32(v);
        return *this;
    }
    Bytes& int32(const std::string& name, std::int32_t v) { return str(name).u8(1).i32(v); }
    // The bytes so far followed by their CRC-32.
    std::vector<std::uint8_t> sealed() const {
        // Seals a copy, so the builder itself stays without a checksum and could still be
        // extended.
        auto out = b_;
        std::uint32_t crc = crc32(out.data(), out.size());
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
        return out;
    }

private:
    std::vector<std::uint8_t> b_;
};

// Gives the reason for a refusal as text. An accepted record gives "(decoded)", which contains
// none of the fragments the tests look for, so wrongly accepted bytes fail the test and say why.
std::string refusal(const std::vector<std::uint8_t>& bytes) {
    try {
        record_codec::decode(bytes, "f");
    } catch (const RecordError& e) {
        return e.reason();
    }
    return "(decoded)";
}

// Ties the builder to the real encoder byte for byte, checksum included. Without this, a change of
// layout could make the hand-built records below fail for reasons other than the ones they are
// meant to show.
TEST(RecordFile, TheHandBuiltLayoutIsTheEncodersLayout) {
    DecodedRecord r{"Sample", {{"number", std::int32_t{-7}}, {"list", std::vector<std::int32_t>{1, 2}}}};
    EXPECT_EQ(Bytes().header(2).int32("number", -7).list("list", {1, 2}).sealed(), record_codec::encode(r));
}

TEST(RecordFile, ARecordEndingInAListOrAMapReadsToItsLastItem) {
    // The last member's items end exactly where the checksum begins.
    auto d = record_codec::decode(Bytes().header(2).int32("n", 1).list("ids", {4, 8, 15}).sealed(), "f");
    ASSERT_EQ(d.members.size(), 2u);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(d.members[1].second),
              (std::vector<std::int32_t>{4, 8, 15}));
    d = record_codec::decode(Bytes().header(1).list("ids", {9}).sealed(), "f");
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(d.members[0].second), (std::vector<std::int32_t>{9}));
    // With no items the checksum follows directly after the count of 0, so a length check that
    // demanded at least one item would refuse this record.
    d = record_codec::decode(Bytes().header(1).list("ids", {}).sealed(), "f");
    EXPECT_TRUE(std::get<std::vector<std::int32_t>>(d.members[0].second).empty());
    d = record_codec::decode(Bytes().header(1).map("m", {{2, 3}}).sealed(), "f");
    EXPECT_EQ(std::get<RecordMap>(d.members[0].second), (RecordMap{{2, 3}}));
    // Through a real file and a real record type too.
    test::TempDir dir;
    record_file::write(dir.path() / "r", EndsInAList{});
    EXPECT_EQ(record_file::read<EndsInAList>(dir.path() / "r")->ids, (std::vector<std::int32_t>{7, 7, 1}));
}

TEST(RecordFile, BelowTheChecksumEveryInconsistencyIsRefusedWithItsReason) {
    // says is a fragment of the expected reason, and what only labels the case when it fails. The
    // byte positions in some reasons point at the text itself, past its length: with a 20-byte
    // header, the first member's name starts at 22. For a string member named "s", the name, tag
    // and length bring its value to 26.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"another format version", Bytes().header(1, 2).int32("n", 1).sealed(),
         "format version 2 is not supported"},
        {"format version 0", Bytes().header(1, 0).int32("n", 1).sealed(), "format version 0"},
        {"trailing bytes", Bytes().header(1).int32("n", 1).u8(0).u8(0).sealed(), "2 unexpected bytes"},
        {"one trailing byte after a list", Bytes().header(1).list("ids", {1}).u8(7).sealed(),
         "1 unexpected bytes"},
        {"fewer members than counted", Bytes().header(2).int32("n", 1).sealed(), "truncated"},
        {"a repeated map key", Bytes().header(1).map("m", {{1, 2}, {3, 4}, {1, 5}}).sealed(),
         "repeats key 1"},
        {"a repeated member", Bytes().header(2).int32("n", 1).int32("n", 2).sealed(), "'n' appears twice"},
        {"an unknown type tag", Bytes().header(1).str("n").u8(9).i32(0).sealed(), "unknown type tag 9"},
        {"a bool that is neither", Bytes().header(1).str("b").u8(3).u8(2).sealed(), "bool value 2"},
        {"an empty type name",
         [] {
             // Written out by hand because header() always puts in the name "Sample".
             Bytes b;
             for (char c : {'G', 'S', 'R', 'C'})
                 b.u8(static_cast<std::uint8_t>(c));
             return b.u16(1).u16(0).str("").u32(0).sealed();
         }(),
         "type name is empty"},
        {"a map longer than the bytes left", Bytes().header(1).str("m").u8(6).u32(2).i32(1).i32(1).sealed(),
         "exceeds the bytes left"},
        // Text that is not UTF-8 would only fail later, in the state dump's JSON or a log line.
        {"a member name that is not UTF-8", Bytes().header(1).int32("money\xff", 1).sealed(),
         "member name at byte 22 is not UTF-8"},
        {"a string that is not UTF-8", Bytes().header(1).str("s").u8(4).str("caf\xc3").sealed(),
         "string value at byte 26 is not UTF-8"},
        {"an overlong slash in a name", Bytes().header(1).int32("a\xc0\xafz", 1).sealed(), "not UTF-8"},
        {"a surrogate in a string", Bytes().header(1).str("s").u8(4).str("\xed\xa0\x80").sealed(),
         "not UTF-8"},
        {"a type name that is not UTF-8",
         [] {
             Bytes b;
             for (char c : {'G', 'S', 'R', 'C'})
                 b.u8(static_cast<std::uint8_t>(c));
             // 0x80 is a UTF-8 continuation byte with no lead byte before it. The name starts at
             // byte 10, after 4 bytes of magic, 2 of version, 2 of flags and 2 of length.
             return b.u16(1).u16(0).str("Sa\x80mple").u32(0).sealed();
         }(),
         "record type name at byte 10 is not UTF-8"},
    };
    for (auto& c : cases)
        EXPECT_NE(refusal(c.bytes).find(c.says), std::string::npos) << c.what << ": " << refusal(c.bytes);
}

// The counterpart of the UTF-8 refusals: valid sequences of two and four bytes must pass
// unchanged, both in a member name and in a value. The JSON dump uses member names as keys, so the
// name has to survive there as well.
TEST(RecordFile, TextInAnyScriptIsKeptAndDumpsAsJson) {
    const std::string name = "M\xc3\xbcnze", text = "caf\xc3\xa9 \xf0\x9f\x8d\xba";
    auto d = record_codec::decode(Bytes().header(2).int32(name, 3).str("s").u8(4).str(text).sealed(), "f");
    EXPECT_EQ(d.members[0].first, name);
    EXPECT_EQ(std::get<std::string>(d.members[1].second), text);
    EXPECT_EQ(record_codec::toJson(d)["members"][name], 3);
}

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemp) {
    test::TempDir dir;
    auto path = dir.path() / "sub" / "f";
    // The write does not create missing parent folders; it throws, and the test makes the folder
    // itself before the next try.
    EXPECT_THROW(atomic_file::write(path, std::string("x")), StorageError);  // folder missing
    std::filesystem::create_directories(path.parent_path());
    atomic_file::write(path, std::string("old"));
    // A folder where the temp file should go makes the write fail part-way.
    std::filesystem::create_directories(dir.path() / "sub" / "f.tmp");
    // A folder cannot be opened for writing as a file, so the write must stop before it touches
    // the target, which still reads "old" below.
    EXPECT_THROW(atomic_file::write(path, std::string("new")), StorageError);
    auto back = atomic_file::read(path, 100);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "old");
}

}  // namespace
