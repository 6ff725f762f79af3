// Reading a file named from outside: regular files only, never past the cap, never blocking.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/base/ReadFile.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;

namespace {

TEST(ReadFile, OnlyARegularFileWithinTheCapIsRead) {
    test::TempDir dir;
    const fs::path file = dir.path() / "f", fifo = dir.path() / "fifo";
    std::ofstream(file) << "0123456789";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        fs::path path;
        std::size_t cap;
        const char* says;  // empty: read
    } cases[] = {
        {file, 10, ""},
        {file, 9, "is larger than 9 bytes"},
        {dir.path(), 1000, "is a folder, not a file"},
        {"/dev/zero", 1000, "is a device, not a regular file"},
        // A FIFO nobody writes to: refused at once instead of waiting for a writer.
        {fifo, 1000, "is a pipe, not a regular file"},
        {dir.path() / "missing", 1000, "cannot be opened: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string why;
        auto text = eng::readRegularFile(c.path, c.cap, why);
        if (*c.says == '\0') {
            ASSERT_TRUE(text) << c.path << ": " << why;
            EXPECT_EQ(*text, "0123456789");
        } else {
            EXPECT_FALSE(text) << c.path;
            EXPECT_EQ(why, c.says) << c.path;
        }
    }
}

}  // namespace
