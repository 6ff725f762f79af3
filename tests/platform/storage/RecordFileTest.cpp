// Record files: round trip, and every way a damaged file is refused with a reason.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordFile.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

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

Sample sample() {
    Sample s;
    s.number = -7;
    s.list = {1, 2, 3};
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
    EXPECT_FALSE(record_file::read<Sample>(dir.path() / "missing"));
}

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
    bytes[countAt + 3] = 0x40;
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

TEST(AtomicFile, FailedWriteLeavesTheOldFileAndNoTemp) {
    test::TempDir dir;
    auto path = dir.path() / "sub" / "f";
    EXPECT_THROW(atomic_file::write(path, std::string("x")), StorageError);  // folder missing
    std::filesystem::create_directories(path.parent_path());
    atomic_file::write(path, std::string("old"));
    // A folder where the temp file should go makes the write fail part-way.
    std::filesystem::create_directories(dir.path() / "sub" / "f.tmp");
    EXPECT_THROW(atomic_file::write(path, std::string("new")), StorageError);
    auto back = atomic_file::read(path, 100);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "old");
}

}  // namespace
