// Saved files: first run, per-level reset, deliveries, failures.
#include <gtest/gtest.h>

#include <fstream>

#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/SaveGame.h"
#include "goblins/CollectibleLvl.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "player/TriggerPlayer.h"
#include "support/GameScene.h"
#include "support/SaveFiles.h"
#include "world/LevelProgress.h"

using namespace game;
using eng::Prefs;
namespace fs = std::filesystem;

namespace {

// "Id" as the last snapshot that reached the disk holds it (after the writes handed over land).
std::optional<SaveGameData> idOnDisk(test::TestEngine& t) {
    t.engine().saves().waitForWrites();
    // This does not trigger a save. Changes not yet handed to the writer are absent here, which
    // the tests on save timing rely on.
    return test::DiskSave(t.appFolder()).record<SaveGameData>("Id");
}

// Puts a single record file into the folder before a scene opens it, so the start finds it among
// its saved files.
template <class R>
void writeRecord(const fs::path& path, const R& r) {
    eng::record_file::write(path, r);
}

struct SavedFiles : ::testing::Test {
    // pos is static and outlives a scene, so a value left by one test would otherwise reach the
    // next.
    void SetUp() override { CollectibleLvl::pos = 0; }
};

// Follows an empty folder through start and first frame. The Id record is saved though it is
// empty, while the two stack records, which nothing has saved yet, must not appear.
TEST_F(SavedFiles, FirstRunCreatesTheIdFileOnlyAndMarksTheReset) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    EXPECT_FALSE(test::DiskSave(t.appFolder()).exists());  // nothing is written while loading
    t.step();
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
    auto id = idOnDisk(t);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->EnemyId.empty());
    EXPECT_TRUE(id->EnemyDeadId.empty());
    EXPECT_EQ(id->money, 0);
    EXPECT_EQ(id->NumberOfCollectibleOwned, 0);
    const test::DiskSave disk(t.appFolder());
    EXPECT_EQ(disk.pref("Reseted"), 1);
    EXPECT_FALSE(disk.file("saveCollectible"));
    EXPECT_FALSE(disk.file("saveBottle"));
}

// The end of a level works in two stages. Finishing empties the goblin ids and sets Reseted to 0,
// meaning a reset is due; the collected coins go only when the reset trigger is touched, and that
// sets the flag back to 1.
TEST_F(SavedFiles, FinishedLevelResetsOnceAtTheNextResetTrigger) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    data.EnemyId = {1, 2};
    data.EnemyDeadId = {3};
    Prefs::setInt("CollectedCoin", 17);

    LevelProgress::OnFinishedLvl.raise(2);
    EXPECT_EQ(Prefs::getInt("Reseted"), 0);
    t.step();  // a finished level is saved at the end of its frame, however soon after the last save
    EXPECT_TRUE(idOnDisk(t)->EnemyId.empty());
    // The fallback of -1 tells a stored 0 from a flag that never reached the disk.
    EXPECT_EQ(test::DiskSave(t.appFolder()).pref("Reseted", -1), 0);
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 17);  // survives until the reset runs

    Prefs::setInt("CollectedCoin", 5);
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
    EXPECT_FALSE(Prefs::hasKey("CollectedCoin"));
    // A new value is written so that a second reset would be noticed: it would remove the key
    // again. The flag, already 1, prevents that.
    Prefs::setInt("CollectedCoin", 9);
    TriggerPlayer::OnResetTrigger.raise(nullptr);  // a second contact changes nothing
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 9);
}

TEST_F(SavedFiles, ResetRunsAtTheNextStartWhenDue) {
    // Declared outside the block so that the folder outlives the first scene and the second one
    // opens the same files, as a later start of the game would.
    test::TempDir dir;
    {
        test::GameScene t(dir.path());
        t.start(test::GameScene::kAllLevels);
        t.step();
        LevelProgress::OnFinishedLvl.raise(2);
        Prefs::setInt("CollectedCoin", 40);
    }
    test::GameScene t(dir.path());
    t.start(test::GameScene::kAllLevels);
    t.step();
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
    EXPECT_FALSE(Prefs::hasKey("CollectedCoin"));
}

// Delivery is matched by the body's Id, not by position: slot 3 goes, slots 1 and 4 keep their
// keys and values, and pos drops by one from 5 to 4.
TEST_F(SavedFiles, DeliveringAGoblinRemovesItsSlot) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& rec = GameFlowService::Instance->gameEvents->CollectibleStruct;
    rec.ColorViaLvl = {{1, 1}, {3, 2}, {4, 1}};
    CollectibleLvl::pos = 5;
    GameObject* body = GameObject::create("body");
    body->addComponent<CollectibleLvl>()->Id = 3;
    StackController::OnReachedObjToJuiceMaker.raise(body);
    EXPECT_EQ(CollectibleLvl::pos, 4);
    t.step();
    auto saved = test::savedRecord<CollectibleStruct>("Collectible");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{1, 1}, {4, 1}}));
}

// Two kinds of clearing are set against each other. DeletAll keeps the three records but empties
// them; DeleteFile then removes Collectible and Bottle altogether and leaves Id in place.
TEST_F(SavedFiles, DeleteAllEmptiesEverythingAndTheWholeResetDeletesTwoFiles) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.saveGameData.EnemyId = {4};
    ev.CollectibleStruct.ColorViaLvl = {{0, 1}};
    ev.CollectibleStruct2.ColorViaLvl = {{0, 2}};
    SaveGame::Instance->DeletAll();
    t.step();
    // Reading through the optional also requires that the record still exists, empty or not.
    EXPECT_TRUE(test::savedRecord<SaveGameData>("Id")->EnemyId.empty());
    EXPECT_TRUE(test::savedRecord<CollectibleStruct>("Collectible")->ColorViaLvl.empty());
    EXPECT_TRUE(test::savedRecord<CollectibleStruct>("Bottle")->ColorViaLvl.empty());
    GameLoader::Instance->DeleteFile();
    EXPECT_FALSE(eng::SavedFiles::read("Collectible"));
    EXPECT_FALSE(eng::SavedFiles::read("Bottle"));
    EXPECT_TRUE(eng::SavedFiles::read("Id"));
    GameLoader::Instance->DeleteFile();  // nothing left to delete: nothing happens
    // The checks so far asked the saved state in memory; this puts it on the disk so that the
    // snapshot can be checked for the same result.
    t.saveAndWait();
    const test::DiskSave disk(t.appFolder());
    EXPECT_TRUE(disk.file("saveId"));
    EXPECT_FALSE(disk.file("saveCollectible"));
    EXPECT_FALSE(disk.file("saveBottle"));
}

TEST_F(SavedFiles, FileNamesAreAppendedToTheDataPathWithoutASeparator) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    // "save" is a prefix of the file name, not a folder, so Bottle ends up as saveBottle inside
    // the app folder.
    EXPECT_EQ(GameLoader::PathOf("Bottle"), (t.appFolder() / "save").string() + "Bottle");
}

// Starts with separate record files in the folder, as the game may find them, and follows their
// content into the snapshot that replaces them.
TEST_F(SavedFiles, LoadedFilesAreKeptAndWrittenBack) {
    test::TempDir dir;
    SaveGameData id;
    id.EnemyId = {7, 8};
    id.EnemyDeadId = {2};
    writeRecord(dir.path() / "saveId", id);
    CollectibleStruct c;
    c.ColorViaLvl = {{0, 3}};
    writeRecord(dir.path() / "saveCollectible", c);
    eng::Prefs::setInt("Reseted", 1);
    test::GameScene t(dir.path());
    // With the flag at 0 or absent the start would run the reset and empty the ids this test
    // expects to keep.
    eng::Prefs::setInt("Reseted", 1);  // the reset is not due
    t.start(test::GameScene::kAllLevels);
    auto& ev = GameFlowService::Instance->gameEvents.require();
    EXPECT_EQ(ev.saveGameData.EnemyId, (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(ev.CollectibleStruct.ColorViaLvl.empty());  // the level components read it themselves
    t.step();
    EXPECT_EQ(idOnDisk(t)->EnemyDeadId, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(test::DiskSave(dir.path()).record<CollectibleStruct>("Collectible")->ColorViaLvl,
              c.ColorViaLvl);
    t.step();  // the carried-over files go once the snapshot that holds them is on disk
    // The order matters: removing the separate files before the snapshot is on disk would leave a
    // moment in which no copy exists.
    EXPECT_FALSE(fs::exists(dir.path() / "saveId"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveCollectible"));
}

TEST_F(SavedFiles, CorruptOrForeignFilesAreMovedAsideAndTheOthersStillLoad) {
    test::TempDir dir;
    std::ofstream(dir.path() / "saveId") << "not a record at all";
    CollectibleStruct wrongType;  // a CollectibleStruct where a SaveGameData belongs
    // The bottle file is a well-formed record of the wrong kind, and the collectible file a
    // proper, empty CollectibleStruct. Together with the plain text in saveId that makes two files
    // to reject and one to load.
    writeRecord(dir.path() / "saveBottle", SaveGameData{});
    writeRecord(dir.path() / "saveCollectible", wrongType);
    // Capture begins before the scene is constructed, so messages from opening the folder are
    // counted as well.
    eng::LogCapture logs;
    test::GameScene t(dir.path());
    eng::Prefs::setInt("Reseted", 1);
    t.start(test::GameScene::kAllLevels);
    EXPECT_EQ(logs.count("cannot be read"), 2);
    EXPECT_EQ(logs.count("\"Id\""), 1);
    EXPECT_EQ(logs.count("\"Bottle\""), 1);
    EXPECT_EQ(logs.count("kept as saveId.corrupt"), 1);
    // The content is moved, not rewritten, so the damaged text can still be read from the copy.
    std::ifstream copy(dir.path() / "saveId.corrupt");
    std::string kept;
    std::getline(copy, kept);
    EXPECT_EQ(kept, "not a record at all");
    EXPECT_TRUE(fs::exists(dir.path() / "saveBottle.corrupt"));
    auto& ev = GameFlowService::Instance->gameEvents.require();
    EXPECT_TRUE(ev.saveGameData.EnemyId.empty());
    t.step();
    t.saveAndWait();
    t.step();
    const test::DiskSave disk(dir.path());
    EXPECT_TRUE(disk.file("saveCollectible"));  // still loaded and written back
    // A rejected record must not come back as an empty one in the snapshot; nothing has saved a
    // bottle record in this run.
    EXPECT_FALSE(disk.file("saveBottle"));
    EXPECT_FALSE(disk.file("saveId"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveId"));
}

TEST_F(SavedFiles, ASecondDamagedFileKeepsTheFirstCopy) {
    test::TempDir dir;
    for (const char* damage : {"first damage", "second damage"}) {
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the scene opens the folder. Each round uses a new scene on the same folder.
        std::ofstream(dir.path() / "saveId") << damage;
        test::GameScene t(dir.path());
        t.start(test::GameScene::kAllLevels);
        t.step();
    }
    // The first copy has the plain .corrupt name and the next gets .1 added, so later damage does
    // not overwrite earlier evidence.
    std::ifstream first(dir.path() / "saveId.corrupt"), second(dir.path() / "saveId.corrupt.1");
    std::string a, b;
    std::getline(first, a);
    std::getline(second, b);
    EXPECT_EQ(a, "first damage");
    EXPECT_EQ(b, "second damage");
}

// Coin holds text where a number belongs. If that made the reader drop all preferences, Reseted
// would be lost, the start would take the reset as due, and the ids 4 and 8 would be emptied; so
// one bad value may cost only itself.
TEST_F(SavedFiles, OneBadPrefsValueKeepsTheResetFlagAndWithItTheSavedIds) {
    test::TempDir dir;
    SaveGameData id;
    id.EnemyId = {4, 8};
    writeRecord(dir.path() / "saveId", id);
    std::ofstream(dir.path() / "prefs")
        << R"({"format":"goblin-squash prefs","version":1,"values":{"Reseted":1,"Level":1,"Coin":"lots"}})";
    test::GameScene t(dir.path());
    t.start(test::GameScene::kAllLevels);
    t.step(3);
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
    EXPECT_EQ(GameFlowService::Instance->gameEvents->saveGameData.EnemyId, (std::vector<std::int32_t>{4, 8}));
    EXPECT_EQ(idOnDisk(t)->EnemyId, (std::vector<std::int32_t>{4, 8}));
}

TEST_F(SavedFiles, SavesOfASecondReachTheDiskAsOneSnapshotAndReadBackAtOnce) {
    // Declared before the scene, so it is destroyed after it and still stands in for the disk
    // while the scene shuts down.
    test::FlakyDisk disk;
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();  // the first change after a quiet second is saved at the end of its frame
    t.engine().saves().waitForWrites();
    ASSERT_EQ(disk.syncs, 1);
    auto& ev = GameFlowService::Instance->gameEvents.require();
    // Ten saves in ten frames, all inside the second that follows the first write, so they have to
    // be gathered and not written one by one.
    for (int n = 0; n < 10; ++n) {
        ev.saveGameData.EnemyId.push_back(n);
        SaveGame::Instance->SomeSaveForPerformance();
        t.step();
    }
    ev.CollectibleStruct.ColorViaLvl = {{0, 2}};
    SaveGame::Instance->SaveToFile(ev.CollectibleStruct, GameLoader::kCollectibleFile);
    // The loader reads what was saved, not what is on the disk.
    std::optional<CollectibleStruct> read;
    GameLoader::Instance->LoadFromFile<CollectibleStruct>(CollectibleStruct{}, GameLoader::kCollectibleFile,
                                                          [&](const CollectibleStruct& r) { read = r; });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{0, 2}}));
    EXPECT_TRUE(idOnDisk(t)->EnemyId.empty());  // the disk still has the state of a second ago
    EXPECT_EQ(disk.syncs, 1);
    // Lets the second run out, after which the gathered changes go to the disk together.
    t.run(1.0);
    EXPECT_EQ(idOnDisk(t)->EnemyId.size(), 10u);
    EXPECT_EQ(test::DiskSave(t.appFolder()).record<CollectibleStruct>("Collectible")->ColorViaLvl,
              read->ColorViaLvl);
    EXPECT_EQ(disk.syncs, 2);  // eleven saves of two files, one synced write
}

// The save is still pending when the file is deleted. If the deletion did not cancel it, the later
// write would bring the bottle record back.
TEST_F(SavedFiles, DeletingTheStackFilesDropsTheirPendingWrites) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.CollectibleStruct2.ColorViaLvl = {{0, 1}};
    SaveGame::Instance->SaveToFile(ev.CollectibleStruct2, GameLoader::kBottleFile);
    GameLoader::Instance->DeleteFile();
    t.step();
    t.saveAndWait();
    EXPECT_FALSE(test::DiskSave(t.appFolder()).file("saveBottle"));
}

TEST_F(SavedFiles, PauseWritesAtOnce) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.saveGameData.EnemyId = {3};
    // The first frame has just saved, so without the pause this change would wait for the rest of
    // the second.
    SaveGame::Instance->SomeSaveForPerformance();
    t.engine().setPaused(true);
    // No frame is stepped between the pause and this check, so the pause itself must have handed
    // over the write.
    EXPECT_EQ(idOnDisk(t)->EnemyId, (std::vector<std::int32_t>{3}));
    t.engine().setPaused(false);
}

TEST_F(SavedFiles, AFailedWriteIsLoggedOnceMemoryStaysAndALaterSaveSucceeds) {
    test::FlakyDisk disk;
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    // A good save with no ids comes first; it is what the disk must still hold after the failures.
    t.saveAndWait();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    disk.full = true;
    eng::LogCapture logs;
    // Each round changes the ids to 5, 6 and then 7 and lets a second pass, so there is something
    // new to write and time to try it. Three failed attempts must still give a single message.
    for (int n = 0; n < 3; ++n) {
        ev.saveGameData.EnemyId = {5 + n};
        SaveGame::Instance->SomeSaveForPerformance();
        t.run(1.0);
        t.engine().saves().waitForWrites();
    }
    t.step();
    EXPECT_EQ(logs.count("could not save the game"), 1);
    EXPECT_EQ(ev.saveGameData.EnemyId, (std::vector<std::int32_t>{7}));  // memory is untouched
    EXPECT_TRUE(idOnDisk(t)->EnemyId.empty());                           // the disk keeps what it had
    // The ids are not touched again from here on, so the 7 can reach the disk only if the failed
    // save was remembered as still to be done.
    disk.full = false;
    t.run(1.1);  // tried again at the next save point, with nothing new to save
    EXPECT_EQ(idOnDisk(t)->EnemyId, (std::vector<std::int32_t>{7}));
}

}  // namespace
