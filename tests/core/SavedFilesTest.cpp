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
#include "world/LevelProgress.h"

using namespace game;
using eng::Prefs;
namespace fs = std::filesystem;

namespace {

std::optional<SaveGameData> readId(const fs::path& folder) {
    return eng::record_file::read<SaveGameData>(folder / "saveId");
}

template <class R>
void writeRecord(const fs::path& path, const R& r) {
    eng::record_file::write(path, r);
}

struct SavedFiles : ::testing::Test {
    void SetUp() override { CollectibleLvl::pos = 0; }
};

TEST_F(SavedFiles, FirstRunCreatesTheIdFileOnlyAndMarksTheReset) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    EXPECT_FALSE(fs::exists(t.appFolder() / "saveId"));  // nothing is written while loading
    t.step();
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
    auto id = readId(t.appFolder());
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->EnemyId.empty());
    EXPECT_TRUE(id->EnemyDeadId.empty());
    EXPECT_EQ(id->money, 0);
    EXPECT_EQ(id->NumberOfCollectibleOwned, 0);
    EXPECT_FALSE(fs::exists(t.appFolder() / "saveCollectible"));
    EXPECT_FALSE(fs::exists(t.appFolder() / "saveBottle"));
}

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
    t.step();
    EXPECT_TRUE(readId(t.appFolder())->EnemyId.empty());
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 17);  // survives until the reset runs

    Prefs::setInt("CollectedCoin", 5);
    TriggerPlayer::OnResetTrigger.raise(nullptr);
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
    EXPECT_FALSE(Prefs::hasKey("CollectedCoin"));
    Prefs::setInt("CollectedCoin", 9);
    TriggerPlayer::OnResetTrigger.raise(nullptr);  // a second contact changes nothing
    EXPECT_EQ(Prefs::getInt("CollectedCoin"), 9);
}

TEST_F(SavedFiles, ResetRunsAtTheNextStartWhenDue) {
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
    auto onDisk = eng::record_file::read<CollectibleStruct>(t.appFolder() / "saveCollectible");
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{1, 1}, {4, 1}}));
}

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
    EXPECT_TRUE(readId(t.appFolder())->EnemyId.empty());
    EXPECT_TRUE(
        eng::record_file::read<CollectibleStruct>(t.appFolder() / "saveCollectible")->ColorViaLvl.empty());
    EXPECT_TRUE(eng::record_file::read<CollectibleStruct>(t.appFolder() / "saveBottle")->ColorViaLvl.empty());
    GameLoader::Instance->DeleteFile();
    EXPECT_FALSE(fs::exists(t.appFolder() / "saveCollectible"));
    EXPECT_FALSE(fs::exists(t.appFolder() / "saveBottle"));
    EXPECT_TRUE(fs::exists(t.appFolder() / "saveId"));
    GameLoader::Instance->DeleteFile();  // nothing left to delete: nothing happens
}

TEST_F(SavedFiles, FileNamesAreAppendedToTheDataPathWithoutASeparator) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    EXPECT_EQ(GameLoader::PathOf("Bottle"), (t.appFolder() / "save").string() + "Bottle");
}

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
    eng::Prefs::setInt("Reseted", 1);  // the reset is not due
    t.start(test::GameScene::kAllLevels);
    auto& ev = GameFlowService::Instance->gameEvents.require();
    EXPECT_EQ(ev.saveGameData.EnemyId, (std::vector<std::int32_t>{7, 8}));
    EXPECT_TRUE(ev.CollectibleStruct.ColorViaLvl.empty());  // the level components read it themselves
    t.step();
    EXPECT_EQ(readId(dir.path())->EnemyDeadId, (std::vector<std::int32_t>{2}));
}

TEST_F(SavedFiles, CorruptOrForeignFilesAreMovedAsideAndTheOthersStillLoad) {
    test::TempDir dir;
    std::ofstream(dir.path() / "saveId") << "not a record at all";
    CollectibleStruct wrongType;  // a CollectibleStruct where a SaveGameData belongs
    writeRecord(dir.path() / "saveBottle", SaveGameData{});
    writeRecord(dir.path() / "saveCollectible", wrongType);
    eng::LogCapture logs;
    test::GameScene t(dir.path());
    eng::Prefs::setInt("Reseted", 1);
    t.start(test::GameScene::kAllLevels);
    EXPECT_EQ(logs.count("moved aside"), 2);
    EXPECT_EQ(logs.count("\"Id\""), 1);
    EXPECT_EQ(logs.count("\"Bottle\""), 1);
    EXPECT_TRUE(fs::exists(dir.path() / "saveId.corrupt"));
    EXPECT_TRUE(fs::exists(dir.path() / "saveBottle.corrupt"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveId"));
    EXPECT_TRUE(fs::exists(dir.path() / "saveCollectible"));  // still loaded and written back
    auto& ev = GameFlowService::Instance->gameEvents.require();
    EXPECT_TRUE(ev.saveGameData.EnemyId.empty());
}

TEST_F(SavedFiles, ASecondDamagedFileKeepsTheFirstCopy) {
    test::TempDir dir;
    for (const char* damage : {"first damage", "second damage"}) {
        std::ofstream(dir.path() / "saveId") << damage;
        test::GameScene t(dir.path());
        t.start(test::GameScene::kAllLevels);
        t.step();
    }
    std::ifstream first(dir.path() / "saveId.corrupt"), second(dir.path() / "saveId.corrupt.1");
    std::string a, b;
    std::getline(first, a);
    std::getline(second, b);
    EXPECT_EQ(a, "first damage");
    EXPECT_EQ(b, "second damage");
}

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
    EXPECT_EQ(readId(dir.path())->EnemyId, (std::vector<std::int32_t>{4, 8}));
}

TEST_F(SavedFiles, SavesOfAFrameReachTheDiskOnceAtItsEndAndReadBackBefore) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    int syncs = 0;
    eng::atomic_file::FileOps ops = eng::atomic_file::systemFileOps();
    auto realSync = ops.fsync;
    ops.fsync = [&](int fd) {
        ++syncs;
        return realSync(fd);
    };
    eng::atomic_file::ScopedFileOps scoped(ops);
    auto& ev = GameFlowService::Instance->gameEvents.require();
    for (int n = 0; n < 10; ++n) {
        ev.saveGameData.EnemyId.push_back(n);
        SaveGame::Instance->SomeSaveForPerformance();
    }
    ev.CollectibleStruct.ColorViaLvl = {{0, 2}};
    SaveGame::Instance->SaveToFile(ev.CollectibleStruct, GameLoader::kCollectibleFile);
    EXPECT_EQ(syncs, 0);
    EXPECT_TRUE(readId(t.appFolder())->EnemyId.empty());  // the disk still has the frame before
    // The loader reads what was saved, not what is on the disk.
    std::optional<CollectibleStruct> read;
    GameLoader::Instance->LoadFromFile<CollectibleStruct>(CollectibleStruct{}, GameLoader::kCollectibleFile,
                                                          [&](const CollectibleStruct& r) { read = r; });
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{0, 2}}));
    t.step();
    EXPECT_EQ(readId(t.appFolder())->EnemyId.size(), 10u);
    EXPECT_EQ(syncs, 2 * 2);  // two files, each its temp file and the folder
}

TEST_F(SavedFiles, DeletingTheStackFilesDropsTheirPendingWrites) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.CollectibleStruct2.ColorViaLvl = {{0, 1}};
    SaveGame::Instance->SaveToFile(ev.CollectibleStruct2, GameLoader::kBottleFile);
    GameLoader::Instance->DeleteFile();
    t.step();
    EXPECT_FALSE(fs::exists(t.appFolder() / "saveBottle"));
}

TEST_F(SavedFiles, PauseWritesAtOnce) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.saveGameData.EnemyId = {3};
    SaveGame::Instance->SomeSaveForPerformance();
    t.engine().setPaused(true);
    EXPECT_EQ(readId(t.appFolder())->EnemyId, (std::vector<std::int32_t>{3}));
    t.engine().setPaused(false);
}

TEST_F(SavedFiles, AFailedWriteIsLoggedAndTheNextWriteSucceeds) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    fs::create_directories(t.appFolder() / "saveId.tmp");  // blocks the write
    eng::LogCapture logs;
    ev.saveGameData.EnemyId = {5};
    SaveGame::Instance->SomeSaveForPerformance();
    t.step();
    SaveGame::Instance->SomeSaveForPerformance();
    t.step();
    EXPECT_EQ(logs.count("could not save \"Id\""), 1);
    EXPECT_EQ(ev.saveGameData.EnemyId, (std::vector<std::int32_t>{5}));  // memory is untouched
    fs::remove(t.appFolder() / "saveId.tmp");
    SaveGame::Instance->SomeSaveForPerformance();
    t.step();
    EXPECT_EQ(readId(t.appFolder())->EnemyId, (std::vector<std::int32_t>{5}));
}

}  // namespace
