// The save snapshot end to end below the game: its encoding, the two slots a kill can only tear
// one of, the writer thread, the store's once-a-second rhythm, the older layout carried over,
// and folders that turn hostile.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/storage/SaveStore.h"
#include "platform/storage/Snapshot.h"
#include "platform/storage/SnapshotSlots.h"
#include "support/SaveFiles.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

std::vector<std::uint8_t> snapshotOf(std::uint64_t sequence, const std::string& prefs,
                                     const std::string& id) {
    std::vector<std::uint8_t> out;
    SnapshotBuilder b(out, sequence, 12.5);
    const auto p = bytesOf(prefs), i = bytesOf(id);
    b.add("prefs", p.data(), p.size());
    b.add("saveId", i.data(), i.size());
    b.finish();
    return out;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Snapshot, ReadsBackWhatItWroteAndRefusesEveryShorterPrefix) {
    const auto bytes = snapshotOf(7, "{}", "abc");
    std::string why;
    auto s = snapshot_codec::decode(bytes.data(), bytes.size(), why);
    ASSERT_TRUE(s) << why;
    EXPECT_EQ(s->sequence, 7u);
    EXPECT_EQ(s->gameTime, 12.5);
    ASSERT_EQ(s->entries.size(), 2u);
    EXPECT_EQ(*s->find("saveId"), bytesOf("abc"));
    // A write cut short anywhere is never taken for a snapshot.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(snapshot_codec::decode(bytes.data(), n, why)) << n << " bytes";
    // What lies past its end (a longer snapshot the slot held before) is ignored.
    auto longer = bytes;
    longer.insert(longer.end(), {1, 2, 3, 4, 5});
    EXPECT_TRUE(snapshot_codec::decode(longer.data(), longer.size(), why)) << why;
}

TEST(Snapshot, AnyChangedByteOrABadNameIsRefused) {
    const auto bytes = snapshotOf(1, "{}", "abc");
    std::string why;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        auto damaged = bytes;
        damaged[at] ^= 0x40;
        EXPECT_FALSE(snapshot_codec::decode(damaged.data(), damaged.size(), why)) << "byte " << at;
    }
    for (const std::string& name :
         {std::string(), std::string(".."), std::string("a/b"), std::string("x\0y", 3)}) {
        std::vector<std::uint8_t> out;
        SnapshotBuilder b(out, 1, 0.0);
        b.add(name, nullptr, 0);
        b.finish();
        EXPECT_FALSE(snapshot_codec::decode(out.data(), out.size(), why)) << name;
    }
    std::vector<std::uint8_t> twice;
    SnapshotBuilder b(twice, 1, 0.0);
    b.add("prefs", nullptr, 0);
    b.add("prefs", nullptr, 0);
    b.finish();
    EXPECT_FALSE(snapshot_codec::decode(twice.data(), twice.size(), why));
    EXPECT_NE(why.find("repeated"), std::string::npos) << why;
}

TEST(SnapshotSlots, WritesGoToTheOtherSlotSoATornWriteLeavesTheLastWholeOne) {
    test::TempDir dir;
    {
        SnapshotSlots slots(dir.path(), atomic_file::systemFileOps());
        EXPECT_FALSE(slots.load().snapshot);
        slots.write(snapshotOf(1, "{}", "first"));
        slots.write(snapshotOf(2, "{}", "second"));
        slots.write(snapshotOf(3, "{}", "third, longer than the first"));
        EXPECT_EQ(slots.syncs(), 3u);
    }
    SnapshotSlots::Loaded loaded = SnapshotSlots(dir.path(), atomic_file::systemFileOps()).load();
    ASSERT_TRUE(loaded.snapshot);
    EXPECT_EQ(loaded.snapshot->sequence, 3u);
    // The newest sits in slot 0 (1, 2, 3 went 0, 1, 0); a kill in the middle of writing slot 1
    // leaves it torn, and the start finds the third snapshot, quietly.
    const auto fourth = snapshotOf(4, "{}", "fourth");
    {
        std::ofstream torn(dir.path() / "snapshot.1", std::ios::binary | std::ios::in | std::ios::out);
        torn.write(reinterpret_cast<const char*>(fourth.data()),
                   static_cast<std::streamsize>(fourth.size() / 2));
    }
    loaded = SnapshotSlots(dir.path(), atomic_file::systemFileOps()).load();
    ASSERT_TRUE(loaded.snapshot);
    EXPECT_EQ(*loaded.snapshot->find("saveId"), bytesOf("third, longer than the first"));
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_FALSE(loaded.damaged);
}

TEST(SnapshotSlots, TwoDamagedSlotsAreReportedAndKeptAside) {
    test::TempDir dir;
    std::ofstream(dir.path() / "snapshot.0") << "GSSN and then nothing sensible";
    std::ofstream(dir.path() / "snapshot.1") << "junk";
    SnapshotSlots slots(dir.path(), atomic_file::systemFileOps());
    const SnapshotSlots::Loaded loaded = slots.load();
    EXPECT_FALSE(loaded.snapshot);
    EXPECT_TRUE(loaded.damaged);
    EXPECT_EQ(loaded.problems.size(), 2u);
    slots.setAsideDamaged();
    EXPECT_EQ(readText(dir.path() / "snapshot.1.corrupt"), "junk");
    slots.write(snapshotOf(1, "{}", "new"));  // and saving goes on
    EXPECT_TRUE(SnapshotSlots(dir.path(), atomic_file::systemFileOps()).load().snapshot);
}

// A pipe, a link or a folder where a slot belongs: nothing hangs, nothing is written through a
// link, and what can be set aside is.
TEST(SnapshotSlots, APipeOrALinkAtASlotIsSetAsideAndAFolderIsLeftAlone) {
    test::TempDir dir;
    const fs::path target = dir.path() / "someone-elses-file";
    std::ofstream(target) << "keep me";
    ASSERT_EQ(::mkfifo((dir.path() / "snapshot.0").c_str(), 0600), 0);
    fs::create_symlink(target, dir.path() / "snapshot.1");
    {
        SnapshotSlots slots(dir.path(), atomic_file::systemFileOps());
        const SnapshotSlots::Loaded loaded = slots.load();
        EXPECT_FALSE(loaded.snapshot);
        ASSERT_EQ(loaded.problems.size(), 2u);
        EXPECT_NE(loaded.problems[0].find("pipe"), std::string::npos) << loaded.problems[0];
        EXPECT_NE(loaded.problems[1].find("link"), std::string::npos) << loaded.problems[1];
        slots.write(snapshotOf(1, "{}", "a"));
        slots.write(snapshotOf(2, "{}", "b"));
    }
    EXPECT_EQ(readText(target), "keep me");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir.path() / "snapshot.1.corrupt")));
    EXPECT_EQ(SnapshotSlots(dir.path(), atomic_file::systemFileOps()).load().snapshot->sequence, 2u);

    test::TempDir other;
    fs::create_directories(other.path() / "snapshot.0" / "photos");
    SnapshotSlots slots(other.path(), atomic_file::systemFileOps());
    LogCapture logs;
    slots.load();
    EXPECT_TRUE(fs::is_directory(other.path() / "snapshot.0" / "photos"));
    EXPECT_THROW(slots.write(snapshotOf(1, "{}", "a")), StorageError);
}

// The writer thread: a snapshot still waiting is replaced by a newer one, and the disk ends with
// the newest.
TEST(SaveWriter, ASlowDiskGetsTheNewestSnapshotNotABacklog) {
    test::TempDir dir;
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    atomic_file::FileOps ops = atomic_file::systemFileOps();
    ops.fdatasync = [&, real = ops.fdatasync](int fd) {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return open; });
        return real(fd);
    };
    SnapshotSlots slots(dir.path(), ops);
    slots.load();
    SaveWriter writer(slots, true);
    for (std::uint64_t n = 1; n <= 5; ++n) {
        auto bytes = snapshotOf(n, "{}", "state " + std::to_string(n));
        writer.submit(bytes, n);
    }
    {
        std::lock_guard lock(m);
        open = true;
    }
    cv.notify_all();
    writer.waitIdle();
    const SaveWriter::Result r = writer.result();
    EXPECT_EQ(r.durableSequence, 5u);
    EXPECT_GE(r.replaced, 3u);  // the first may have been taken before the others came
    EXPECT_LE(r.finished, 2u);
    EXPECT_EQ(*SnapshotSlots(dir.path(), atomic_file::systemFileOps()).load().snapshot->find("saveId"),
              bytesOf("state 5"));
}

struct Saves : ::testing::Test {
    void SetUp() override { Log::setConsoleLevel(LogLevel::Off); }
    test::TempDir dir;
    std::unique_ptr<SaveStore> store;
    void open(const std::vector<std::string>& older = {"saveId"}) {
        store = std::make_unique<SaveStore>(dir.path());
        store->open(older);
    }
    // Frames of 1/60 s.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            store->endOfFrame(1.0 / 60.0);
    }
};

TEST_F(Saves, ChangesAreSavedAtMostOnceASecondAndSoonAtOnce) {
    open();
    store->prefs().set("Coin", 1);
    frames(1);  // the first change after a quiet second goes out at once
    EXPECT_EQ(store->stats().snapshots, 1u);
    for (int coin = 2; coin <= 61; ++coin) {  // a change every frame for a second
        store->prefs().set("Coin", coin);
        frames(1);
    }
    EXPECT_EQ(store->stats().snapshots, 2u);
    store->prefs().set("Coin", 100);
    frames(1);
    EXPECT_EQ(store->stats().snapshots, 2u);
    store->saveSoon();  // a purchase: at the end of this frame
    frames(1);
    EXPECT_EQ(store->stats().snapshots, 3u);
    frames(120);  // nothing changed: nothing written
    EXPECT_EQ(store->stats().snapshots, 3u);
    store->waitForWrites();
    EXPECT_EQ(test::DiskSave(dir.path()).pref("Coin"), 100);
}

TEST_F(Saves, TheOlderLayoutIsCarriedOverOnceAndGoesWhenTheSnapshotIsOnDisk) {
    test::writePrefs(dir.path(), R"({"Level": 3})");
    std::ofstream(dir.path() / "saveId") << "record bytes";
    std::ofstream(dir.path() / "saveId.tmp") << "left by a kill";
    fs::create_directories(dir.path() / "prefs.tmp");  // not ours to remove
    open();
    EXPECT_FALSE(fs::exists(dir.path() / "saveId.tmp"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.tmp"));
    EXPECT_EQ(store->prefs().get("Level"), 3);
    ASSERT_TRUE(store->file("saveId"));
    EXPECT_EQ(*store->file("saveId"), bytesOf("record bytes"));
    frames(1);
    store->waitForWrites();
    frames(1);  // the writer's news: the older files go
    EXPECT_FALSE(fs::exists(dir.path() / "prefs"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveId"));
    const test::DiskSave disk(dir.path());
    EXPECT_EQ(disk.pref("Level"), 3);
    EXPECT_EQ(*disk.file("saveId"), bytesOf("record bytes"));
}

TEST_F(Saves, OlderFilesBesideASnapshotAreLeftoversWhenOlderAndCarriedOverWhenNewer) {
    open();
    store->prefs().set("Level", 4);
    store->finish();
    store.reset();
    // Left by a kill between the first snapshot and their removal: older than the snapshot.
    std::ofstream(dir.path() / "saveId") << "stale";
    const auto past = fs::last_write_time(dir.path() / "snapshot.0") - std::chrono::hours(1);
    fs::last_write_time(dir.path() / "saveId", past);
    open();
    EXPECT_FALSE(store->file("saveId"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveId"));
    EXPECT_EQ(store->prefs().get("Level"), 4);
    store.reset();
    // Written since (an older build of the game ran here): not lost.
    test::writePrefs(dir.path(), R"({"Level": 5})");
    open();
    EXPECT_EQ(store->prefs().get("Level"), 5);
}

TEST_F(Saves, AFolderRemovedMidRunIsSaidOnceAndSavingGoesOnWhenItIsBack) {
    open();
    store->prefs().set("Coin", 1);
    frames(1);
    store->waitForWrites();
    LogCapture logs;
    fs::remove_all(dir.path());
    for (int coin = 2; coin <= 4; ++coin) {
        store->prefs().set("Coin", coin);
        frames(60);
        store->waitForWrites();
    }
    frames(1);
    EXPECT_EQ(logs.count("could not save the game"), 1);
    EXPECT_EQ(store->prefs().get("Coin"), 4);
    fs::create_directories(dir.path());
    frames(60);  // the next save point tries again, with nothing new to save
    store->waitForWrites();
    frames(1);
    EXPECT_EQ(logs.count("the game is saved again"), 1);
    EXPECT_EQ(test::DiskSave(dir.path()).pref("Coin"), 4);
}

// A pipe named like a save of the older layout never hangs the start; it is set aside.
TEST_F(Saves, APipeWhereAnOlderSaveBelongsIsSetAsideNotReadForEver) {
    ASSERT_EQ(::mkfifo((dir.path() / "prefs").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir.path() / "saveId").c_str(), 0600), 0);
    LogCapture logs;
    open();
    EXPECT_EQ(logs.count("is a pipe, not a regular file"), 2);
    EXPECT_EQ(fs::symlink_status(dir.path() / "prefs.corrupt").type(), fs::file_type::fifo);
    EXPECT_FALSE(store->file("saveId"));
}

}  // namespace
