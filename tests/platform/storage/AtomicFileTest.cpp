// The atomic write step by step (through the replaceable file-system calls), and the set-aside
// copies of damaged files.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <map>

#include <sys/stat.h>

#include "platform/storage/AppFolder.h"
#include "platform/storage/AtomicFile.h"
#include "support/TestEngine.h"

using namespace eng;
using atomic_file::FileOps;
using atomic_file::ScopedFileOps;
using atomic_file::systemFileOps;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The real calls, each logged as "call name" (the name of the file the descriptor was opened
// on), with one call made to fail with EIO when asked.
struct RecordingOps {
    std::vector<std::string> calls;
    std::string failing;  // "fsync", "close", "rename", "write", "open" or empty
    std::map<int, std::string> names;

    FileOps ops() {
        FileOps real = systemFileOps();
        FileOps o;
        o.open = [this, real](const char* path, int flags, mode_t mode) {
            calls.push_back("open " + fs::path(path).filename().string());
            if (failing == "open") return fail<int>();
            int fd = real.open(path, flags, mode);
            if (fd >= 0) names[fd] = fs::path(path).filename().string();
            return fd;
        };
        o.write = [this, real](int fd, const void* data, std::size_t size) {
            calls.push_back("write " + names[fd]);
            return failing == "write" ? fail<ssize_t>() : real.write(fd, data, size);
        };
        o.fsync = [this, real](int fd) {
            calls.push_back("fsync " + names[fd]);
            return failing == "fsync" ? fail<int>() : real.fsync(fd);
        };
        o.close = [this, real](int fd) {
            calls.push_back("close " + names[fd]);
            int r = real.close(fd);  // the descriptor goes either way
            return failing == "close" ? fail<int>() : r;
        };
        o.rename = [this, real](const char* from, const char* to) {
            calls.push_back("rename " + fs::path(from).filename().string() + " " +
                            fs::path(to).filename().string());
            return failing == "rename" ? fail<int>() : real.rename(from, to);
        };
        o.unlink = [this, real](const char* path) {
            calls.push_back("unlink " + fs::path(path).filename().string());
            return real.unlink(path);
        };
        return o;
    }

    template <class T>
    static T fail() {
        errno = EIO;
        return static_cast<T>(-1);
    }
};

TEST(AtomicFile, SyncsTheTempFileBeforeTheRenameAndTheFolderAfterIt) {
    test::TempDir dir;
    const std::string folder = dir.path().filename().string();
    RecordingOps rec;
    {
        ScopedFileOps scoped(rec.ops());
        atomic_file::write(dir.path() / "f", std::string("new"));
    }
    const std::vector<std::string> expected = {"open f.tmp",      "write f.tmp",    "fsync f.tmp",
                                               "close f.tmp",     "rename f.tmp f", "open " + folder,
                                               "fsync " + folder, "close " + folder};
    EXPECT_EQ(rec.calls, expected);
    EXPECT_EQ(readText(dir.path() / "f"), "new");
    // The real calls are back once the guard is gone.
    atomic_file::write(dir.path() / "f", std::string("again"));
    EXPECT_EQ(rec.calls.size(), expected.size());
}

TEST(AtomicFile, AnyFailedStepLeavesTheOldFileAndNoTemp) {
    struct Case {
        const char* step;
        const char* says;
    } cases[] = {{"open", "cannot create f.tmp"},
                 {"write", "write failed"},
                 {"fsync", "sync failed"},
                 {"close", "close failed"},
                 {"rename", "rename failed"}};
    for (auto& c : cases) {
        test::TempDir dir;
        atomic_file::write(dir.path() / "f", std::string("old"));
        RecordingOps rec;
        rec.failing = c.step;
        ScopedFileOps scoped(rec.ops());
        try {
            atomic_file::write(dir.path() / "f", std::string("new"));
            ADD_FAILURE() << c.step << " failed and the write went on";
        } catch (const StorageError& e) {
            EXPECT_NE(e.reason().find(c.says), std::string::npos) << c.step << ": " << e.reason();
            EXPECT_NE(e.reason().find("Input/output error"), std::string::npos) << e.reason();
        }
        EXPECT_EQ(readText(dir.path() / "f"), "old") << c.step;
        EXPECT_FALSE(fs::exists(dir.path() / "f.tmp")) << c.step;
        // Nothing is renamed over the old file after a failed sync or close.
        if (std::string(c.step) != "rename") {
            for (auto& call : rec.calls)
                EXPECT_NE(call.rfind("rename", 0), 0u) << c.step << ": " << call;
        }
    }
}

TEST(AtomicFile, SetAsideCopiesNeverReplaceAnEarlierOne) {
    test::TempDir dir;
    const fs::path f = dir.path() / "prefs";
    for (int n = 0; n <= atomic_file::kMaxSetAsideCopies; ++n) {
        std::ofstream(f) << "damage " << n;
        auto name =
            atomic_file::setAside(f, n % 2 ? atomic_file::SetAside::Copy : atomic_file::SetAside::Move);
        ASSERT_TRUE(name) << n;
        EXPECT_EQ(*name, n == 0 ? "prefs.corrupt" : "prefs.corrupt." + std::to_string(n));
        EXPECT_EQ(fs::exists(f), n % 2 == 1) << "a copy leaves the file, a move takes it";
    }
    for (int n = 0; n <= atomic_file::kMaxSetAsideCopies; ++n) {
        auto name = n == 0 ? std::string("prefs.corrupt") : "prefs.corrupt." + std::to_string(n);
        EXPECT_EQ(readText(dir.path() / name), "damage " + std::to_string(n));
    }
    // Every name taken: nothing is replaced, the file stays, and the log says so.
    std::ofstream(f) << "one more";
    LogCapture logs;
    EXPECT_FALSE(atomic_file::setAside(f, atomic_file::SetAside::Move));
    EXPECT_EQ(readText(f), "one more");
    EXPECT_EQ(readText(dir.path() / "prefs.corrupt"), "damage 0");
    EXPECT_EQ(logs.count("set-aside names are taken"), 1);
}

TEST(AtomicFile, AFolderOrLinkUnderASetAsideNameIsLeftAlone) {
    test::TempDir dir;
    const fs::path f = dir.path() / "saveId";
    std::ofstream(f) << "bad";
    fs::create_directories(dir.path() / "saveId.corrupt");
    fs::create_symlink(dir.path() / "elsewhere", dir.path() / "saveId.corrupt.1");
    auto name = atomic_file::setAside(f, atomic_file::SetAside::Move);
    ASSERT_TRUE(name);
    EXPECT_EQ(*name, "saveId.corrupt.2");
    EXPECT_TRUE(fs::is_directory(dir.path() / "saveId.corrupt"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "saveId.corrupt.1"));
}

// Another local user of a shared folder puts a link where the temp file goes: the write never
// follows it (the linked file keeps its contents) and fails with a reason; a temp file a kill
// left behind is a plain file and is replaced.
TEST(AtomicFile, TheTempFileIsMadeNewNeverThroughALink) {
    test::TempDir dir;
    const fs::path victim = dir.path() / "someone-elses-file";
    std::ofstream(victim) << "keep me";
    fs::create_symlink(victim, dir.path() / "f.tmp");
    EXPECT_THROW(atomic_file::write(dir.path() / "f", std::string("new")), StorageError);
    EXPECT_EQ(readText(victim), "keep me");
    EXPECT_FALSE(fs::exists(dir.path() / "f"));
    fs::remove(dir.path() / "f.tmp");
    std::ofstream(dir.path() / "f.tmp") << "left by a kill";
    atomic_file::write(dir.path() / "f", std::string("new"));
    EXPECT_EQ(readText(dir.path() / "f"), "new");
    EXPECT_FALSE(fs::exists(dir.path() / "f.tmp"));
}

// Reading never blocks on a pipe and never follows a link; a folder is no file either.
TEST(AtomicFile, OnlyPlainFilesAreRead) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    std::ofstream(dir.path() / "plain") << "text";
    fs::create_symlink(dir.path() / "plain", dir.path() / "link");
    fs::create_directories(dir.path() / "folder");
    const std::pair<const char*, const char*> cases[] = {
        {"pipe", "a pipe"}, {"link", "a link"}, {"folder", "a folder"}};
    for (auto& [name, says] : cases) {
        try {
            atomic_file::read(dir.path() / name, 1024);
            ADD_FAILURE() << name << " was read";
        } catch (const StorageError& e) {
            EXPECT_NE(e.reason().find(says), std::string::npos) << e.reason();
        }
    }
    EXPECT_EQ(atomic_file::read(dir.path() / "plain", 1024)->size(), 4u);
    EXPECT_FALSE(atomic_file::read(dir.path() / "missing", 1024));
}

TEST(AppFolder, FreshRemovesEverySetAsideCopy) {
    test::TempDir dir;
    auto names = AppFolder::withCompanions({"saveId"});
    for (auto& aside : atomic_file::setAsideNames("saveId")) {
        EXPECT_NE(std::find(names.begin(), names.end(), aside), names.end()) << aside;
        std::ofstream(dir.path() / aside) << "x";
    }
    std::ofstream(dir.path() / "saveId.corrupt.99") << "not ours";  // beyond the names the game uses
    EXPECT_EQ(AppFolder::removeFiles(dir.path(), names), atomic_file::kMaxSetAsideCopies + 1);
    EXPECT_TRUE(fs::exists(dir.path() / "saveId.corrupt.99"));
}

}  // namespace
