// Saved files: first run, per-level reset, deliveries, failures.
#include <gtest/gtest.h>

#include <fstream>

#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/SaveGame.h"
#include "goblins/CollectibleLvl.h"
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

TEST_F(SavedFiles, AFailedWriteIsLoggedAndTheNextWriteSucceeds) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    fs::create_directories(t.appFolder() / "saveId.tmp");  // blocks the write
    eng::LogCapture logs;
    ev.saveGameData.EnemyId = {5};
    SaveGame::Instance->SomeSaveForPerformance();
    SaveGame::Instance->SomeSaveForPerformance();
    EXPECT_EQ(logs.count("could not save \"Id\""), 1);
    EXPECT_EQ(ev.saveGameData.EnemyId, (std::vector<std::int32_t>{5}));  // memory is untouched
    fs::remove(t.appFolder() / "saveId.tmp");
    SaveGame::Instance->SomeSaveForPerformance();
    EXPECT_EQ(readId(t.appFolder())->EnemyId, (std::vector<std::int32_t>{5}));
}

}  // namespace
