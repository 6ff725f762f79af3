// Record files written at the end of the frame: one write per changed file, pending records
// read back, and the moments that write at once (scene load, shutdown).
#include <gtest/gtest.h>

#include <fcntl.h>

#include "platform/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordWriteQueue.h"
#include "support/TestEngine.h"

using namespace eng;
using atomic_file::FileOps;
using atomic_file::ScopedFileOps;
using atomic_file::systemFileOps;
namespace fs = std::filesystem;

namespace {

DecodedRecord ids(std::vector<std::int32_t> v) {
    return DecodedRecord{"Ids", {{"EnemyId", std::move(v)}}};
}

std::vector<std::int32_t> onDisk(const fs::path& p) {
    auto d = record_file::readDecoded(p);
    return d ? std::get<std::vector<std::int32_t>>(d->members[0].second) : std::vector<std::int32_t>{-1};
}

// Counts the syncs of the real calls, by file name.
struct SyncCounter {
    std::map<int, std::string> names;
    std::map<std::string, int> syncs;
    FileOps ops() {
        FileOps o = systemFileOps();
        FileOps real = o;
        o.open = [this, real](const char* path, int flags, mode_t mode) {
            int fd = real.open(path, flags, mode);
            if (fd >= 0) names[fd] = fs::path(path).filename().string();
            return fd;
        };
        o.fsync = [this, real](int fd) {
            ++syncs[names[fd]];
            return real.fsync(fd);
        };
        return o;
    }
};

TEST(RecordWriteQueue, ManySavesInOneFrameWriteEachFileOnceAtItsEnd) {
    test::TestEngine t;
    t.start();
    SyncCounter counter;
    ScopedFileOps scoped(counter.ops());
    auto* q = RecordWriteQueue::current();
    ASSERT_NE(q, nullptr);
    const fs::path a = t.appFolder() / "saveId", b = t.appFolder() / "saveBottle";
    for (int n = 1; n <= 26; ++n)
        q->put(a, ids(std::vector<std::int32_t>(static_cast<std::size_t>(n), 7)), "Id");
    q->put(b, ids({1}), "Bottle");
    EXPECT_FALSE(fs::exists(a));  // nothing touches the disk before the end of the frame
    ASSERT_NE(q->pending(a), nullptr);
    EXPECT_EQ(std::get<std::vector<std::int32_t>>(q->pending(a)->members[0].second).size(), 26u);
    t.step();
    EXPECT_EQ(onDisk(a).size(), 26u);
    EXPECT_EQ(onDisk(b), (std::vector<std::int32_t>{1}));
    EXPECT_EQ(counter.syncs["saveId.tmp"], 1);
    EXPECT_EQ(counter.syncs["saveBottle.tmp"], 1);
    EXPECT_FALSE(q->dirty());
    t.step(5);  // nothing new: nothing written
    EXPECT_EQ(counter.syncs["saveId.tmp"], 1);
}

TEST(RecordWriteQueue, ACancelledWriteNeverReachesTheDisk) {
    test::TestEngine t;
    t.start();
    auto* q = RecordWriteQueue::current();
    const fs::path a = t.appFolder() / "saveCollectible";
    q->put(a, ids({3}), "Collectible");
    q->cancel(a);
    EXPECT_EQ(q->pending(a), nullptr);
    t.step();
    EXPECT_FALSE(fs::exists(a));
}

TEST(RecordWriteQueue, ASceneLoadAndTheShutdownWriteAtOnce) {
    test::TempDir dir;
    const fs::path a = dir.path() / "saveId";
    {
        test::TestEngine t(dir.path());
        bool builtSecond = false;
        t.addScene("one", [] {});
        t.addScene("two", [&] {
            // Built during the end of the frame, before the queue's own end-of-frame pass.
            builtSecond = true;
        });
        t.start();
        RecordWriteQueue::current()->put(a, ids({1}), "Id");
        SceneManager::loadScene("two");
        t.engine().scenes().processPendingLoad();
        EXPECT_TRUE(builtSecond);
        EXPECT_EQ(onDisk(a), (std::vector<std::int32_t>{1}));
        RecordWriteQueue::current()->put(a, ids({1, 2}), "Id");
    }  // quit
    EXPECT_EQ(onDisk(a), (std::vector<std::int32_t>{1, 2}));
}

TEST(RecordWriteQueue, AFailedFileStaysPendingIsLoggedOnceAndIsRetried) {
    test::TestEngine t;
    t.start();
    auto* q = RecordWriteQueue::current();
    const fs::path a = t.appFolder() / "saveId";
    fs::create_directories(t.appFolder() / "saveId.tmp");  // blocks the temp file
    LogCapture logs;
    q->put(a, ids({5}), "Id");
    t.step();
    q->put(a, ids({5, 6}), "Id");  // a new save tries again at the end of its frame
    t.step(3);
    EXPECT_EQ(logs.count("could not save \"Id\""), 1);
    EXPECT_TRUE(q->dirty());
    EXPECT_NE(q->pending(a), nullptr);
    fs::remove(t.appFolder() / "saveId.tmp");
    t.step(30);
    EXPECT_TRUE(q->dirty()) << "retries wait about a second";
    t.step(40);
    EXPECT_FALSE(q->dirty());
    EXPECT_EQ(onDisk(a), (std::vector<std::int32_t>{5, 6}));
    EXPECT_EQ(logs.count("saving \"Id\" works again after 2 failed write(s)"), 1);
}

}  // namespace
