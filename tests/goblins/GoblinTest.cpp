// Goblins on the real scene: armies, health, ids, defeat, colours and the replay after a restart.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "carry/StackController.h"
#include "content/Look.h"
#include "core/GameEvents.h"
#include "formations/ArmyLoader.h"
#include "formations/BoxFormation.h"
#include "formations/ExampleArmy.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/CollectobleRemoverId.h"
#include "goblins/ColorPalets.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "platform/storage/RecordFile.h"
#include "support/GameScene.h"
#include "support/Play.h"
#include "support/SaveFiles.h"

using namespace game;
using eng::Vec2;
using eng::Vec3;
using eng::Vec4;

namespace {

// Stage 1 with two armies of 5 x 4 (the design's first stage is 6 x 4; these cases use 5 x 4).
void smallArmies() {
    content::Tuning t;
    t.levels.formationWidth = {5, 7};
    t.levels.formationLength = {4, 5};
    content::Tuning::set(t);
}

std::vector<EnemyStateMachine*> goblinsOf(int army) {
    std::vector<EnemyStateMachine*> out;
    auto& loader = GameFlowService::Instance->ArmyLoader.require();
    for (auto& unit : loader.newExampleARmyArray[static_cast<std::size_t>(army)]->_spawnedUnits)
        out.push_back(unit->getComponent<EnemyStateMachine>());
    return out;
}

Vec4 rendererColor(GameObject& go) {
    return go.getComponent<eng::MeshRenderer>()->effectiveColor(0);
}

void expectColor(const Vec4& a, const Vec4& b, float eps = 1e-4f) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], eps) << "channel " << i;
}

struct Armies : ::testing::Test {
    test::TempDir dir;
    std::unique_ptr<test::GameScene> t;
    void launch() {
        smallArmies();
        t = std::make_unique<test::GameScene>(dir.path());
        t->start(test::GameScene::kAllLevels);
        t->step(6);  // the armies spawn one after another and their goblins start
    }
};

TEST_F(Armies, StageOneHealthsIdsAndPlacement) {
    launch();
    auto& loader = GameFlowService::Instance->ArmyLoader.require();
    EXPECT_EQ(loader.AllSoldiersCount(), 40);
    auto first = goblinsOf(0), second = goblinsOf(1);
    ASSERT_EQ(first.size(), 20u);
    ASSERT_EQ(second.size(), 20u);
    for (auto* g : first)
        EXPECT_EQ(g->Health(), 2.0f);
    for (auto* g : second)
        EXPECT_EQ(g->Health(), 4.0f);
    EXPECT_EQ(first[0]->Lvl(), 1.0f);
    EXPECT_EQ(second[0]->Lvl(), 2.0f);
    // Ids: 0 .. 19 for the first army; 0, 22, 23, ... 40 for the second.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(first[static_cast<std::size_t>(i)]->ID(), i);
    EXPECT_EQ(second[0]->ID(), 0);
    for (int i = 1; i < 20; ++i)
        EXPECT_EQ(second[static_cast<std::size_t>(i)]->ID(), 21 + i);
    // The second army stands length / 2 = 2 units further along z.
    const float z0 = loader.newExampleARmyArray[0]->transform().position().z;
    const float z1 = loader.newExampleARmyArray[1]->transform().position().z;
    EXPECT_FLOAT_EQ(z1 - z0, 2.0f);
    // Each goblin shows its level colour; its body carries the same level.
    expectColor(rendererColor(first[3]->gameObject()), content::look::palette()[0]);
    expectColor(rendererColor(second[3]->gameObject()), content::look::palette()[1]);
    EXPECT_EQ(second[3]->collectibleLvl->Lvl(), 2);
    // The scene registers the whole ten-level palette.
    expectColor(ColorPalets::LevelColor(10), content::look::palette()[9]);
}

TEST_F(Armies, DamageFadesTowardGreenAndExactlyZeroDefeats) {
    launch();
    EnemyStateMachine* g = goblinsOf(1)[5];  // health 4
    const Vec4 levelColor = content::look::palette()[1];
    g->ControlHealth(2.0f);  // half the health left
    EXPECT_EQ(g->Health(), 2.0f);
    t->step(40);  // the fade takes 0.5 s
    expectColor(rendererColor(g->gameObject()), (levelColor + Vec4(0, 1, 0, 1)) * 0.5f, 2e-3f);
    EXPECT_TRUE(g->gameObject().activeSelf());

    g->ControlHealth(2.0f);  // exactly 0: defeated
    EXPECT_EQ(g->Health(), 0.0f);
    EXPECT_TRUE(g->IsDown());
    auto& ids = GameFlowService::Instance->gameEvents->saveGameData.EnemyId;
    EXPECT_EQ(ids, (std::vector<std::int32_t>{g->ID()}));  // saved before the shrink ends
    g->ControlHealth(2.0f);  // a second hit in the same frame saves nothing more
    EXPECT_EQ(ids, (std::vector<std::int32_t>{g->ID()}));
    // Inside the hit the save store takes it; the disk has it within a second, at the end of a
    // frame.
    EXPECT_EQ(test::savedRecord<SaveGameData>("Id")->EnemyId, ids);
    t->engine().saves().waitForWrites();
    EXPECT_TRUE(test::DiskSave(dir.path()).record<SaveGameData>("Id")->EnemyId.empty());
    t->step(10);
    EXPECT_FALSE(g->gameObject().activeSelf());
    t->run(1.0);
    t->engine().saves().waitForWrites();
    EXPECT_EQ(test::DiskSave(dir.path()).record<SaveGameData>("Id")->EnemyId, ids);
    GameObject* body = g->DeformedEnemy();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->activeInHierarchy());
    // Lifted exactly one level: beside the goblin under the army's unit parent.
    EXPECT_EQ(body->transform().parent(), g->transform().parent());
}

TEST_F(Armies, AfterARestartDefeatedGoblinsLieAndPickedUpOnesAreGone) {
    launch();
    auto first = goblinsOf(0);
    ASSERT_EQ(goblinsOf(1)[0]->ID(), 0);  // the second army's first goblin shares id 0
    first[0]->ControlHealth(10);          // defeated, body left lying: id 0
    first[2]->ControlHealth(10);          // defeated, body left lying: id 2, not shared
    first[7]->ControlHealth(10);          // defeated, then picked up
    t->step(10);
    first[7]->DeformedEnemy()->getComponent<CollectobleRemoverId>()->Remove(first[7]->DeformedEnemy());
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    EXPECT_EQ(data.EnemyId, (std::vector<std::int32_t>{0, 2}));
    EXPECT_EQ(data.EnemyDeadId, (std::vector<std::int32_t>{7}));
    t->step();
    t.reset();

    launch();  // the same stage again, from the saved files
    first = goblinsOf(0);
    auto second = goblinsOf(1);
    auto lying = [](EnemyStateMachine* g) {
        return !g->gameObject().activeSelf() && g->DeformedEnemy() && g->DeformedEnemy()->activeInHierarchy();
    };
    // Id 0 is both armies' first goblin: defeating one shows both lying.
    EXPECT_TRUE(lying(first[0]));
    EXPECT_TRUE(lying(second[0]));
    EXPECT_TRUE(lying(first[2]));
    EXPECT_FALSE(first[7]->gameObject().activeSelf());
    EXPECT_FALSE(first[7]->DeformedEnemy()->activeInHierarchy());  // gone
    int standing = 0;
    for (auto* g : first)
        standing += g->gameObject().activeSelf();
    for (auto* g : second)
        standing += g->gameObject().activeSelf();
    EXPECT_EQ(standing, 36);  // 40 less ids 0 (twice), 2 and 7
    // The goblin whose id reaches the total set the replay off and was not restored itself.
    EXPECT_EQ(second.back()->ID(), 40);
    EXPECT_TRUE(second.back()->gameObject().activeSelf());
}

// The palette lookup on a registry and a three-colour palette, no level scene.
TEST(Palette, LevelsOutsideThePaletteAreGreyAndLoggedOncePerLevel) {
    test::TestEngine t{false};
    t.start();
    const Vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    EXPECT_EQ(ColorPalets::LevelColor(1), ColorPalets::kOutOfRangeColor);  // no palette registered yet
    auto* flow = GameObject::create("flow")->addComponent<GameFlowService>();
    auto* palette = GameObject::create("palette")->addComponent<ColorPalets>();
    palette->_colors = {red, green, blue};
    flow->ColorPallets = palette;
    EXPECT_EQ(ColorPalets::LevelColor(1), red);
    EXPECT_EQ(ColorPalets::LevelColor(3), blue);
    eng::LogCapture logs;
    for (int level : {0, 4, -7}) {
        EXPECT_EQ(ColorPalets::LevelColor(level), ColorPalets::kOutOfRangeColor) << level;
        EXPECT_EQ(ColorPalets::LevelColor(level), ColorPalets::kOutOfRangeColor) << level;
    }
    EXPECT_EQ(logs.count("level -7 is outside the palette"), 1);
}

TEST(ArmyTables, StagesBeyondTheTablesUseTheirLastEntries) {
    test::GameScene t;
    content::Tuning tuning;
    tuning.levels.formationWidth = {2, 3};
    tuning.levels.formationLength = {2, 2};
    tuning.levels.armies = {1, 3};
    content::Tuning::set(tuning);
    eng::Prefs::setInt("Level", 5);  // beyond the two-stage tables: their last entries
    eng::LogCapture logs;
    t.start(test::GameScene::kAllLevels);
    t.step(8);
    auto& loader = GameFlowService::Instance->ArmyLoader.require();
    EXPECT_EQ(loader.newExampleARmyArray.size(), 3u);
    EXPECT_EQ(loader.AllSoldiersCount(), 18);
    // Stage 5 health 10 / 12; the third army has no column and takes the last one.
    EXPECT_EQ(goblinsOf(0)[0]->Health(), 10.0f);
    EXPECT_EQ(goblinsOf(2)[1]->Health(), 12.0f);
    EXPECT_EQ(logs.count("beyond the health table"), 1);
    EXPECT_EQ(logs.count("beyond the formation width table"), 1);
}

TEST(BottleKeys, AnExhaustedKeyListGivesLevelZeroAndReadsNothingPastIt) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    CollectibleStruct saved;
    saved.ColorViaLvl = {{0, 1}, {1, 3}};
    auto* a = GameObject::create("a")->addComponent<BottleLevel>();
    auto* b = GameObject::create("b")->addComponent<BottleLevel>();
    auto* c = GameObject::create("c")->addComponent<BottleLevel>();
    a->LoadData(saved);
    b->LoadData(saved);
    c->LoadData(saved);
    EXPECT_EQ(a->Id, 0);
    EXPECT_EQ(a->Lvl(), 1);
    EXPECT_EQ(b->Id, 1);
    EXPECT_EQ(b->Lvl(), 3);
    EXPECT_EQ(c->Lvl(), 0);
    EXPECT_EQ(BottleLevel::pos, 3);
}

TEST(GoblinKeys, StackedBodiesTakeKeysInOrderAndReloadTheSame) {
    test::TempDir dir;
    {
        test::GameScene t(dir.path());
        t.start(test::GameScene::kAllLevels);
        t.step();
        std::vector<CollectibleLvl*> bodies;
        for (int lvl : {2, 1, 3}) {
            auto* b = GameObject::create("body")->addComponent<CollectibleLvl>();
            b->SetLvl(lvl);
            b->Savee();
            bodies.push_back(b);
        }
        EXPECT_EQ(bodies[0]->Id, 0);
        EXPECT_EQ(bodies[2]->Id, 2);
        t.step();
        auto saved = test::savedRecord<CollectibleStruct>("Collectible");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{0, 2}, {1, 1}, {2, 3}}));
        // A key still taken (after a removal out of order) gives the new body no key.
        CollectibleLvl::pos = 1;
        auto* late = GameObject::create("late")->addComponent<CollectibleLvl>();
        late->SetLvl(5);
        late->Savee();
        EXPECT_FALSE(late->Id);
        EXPECT_EQ(GameFlowService::Instance->gameEvents->CollectibleStruct.ColorViaLvl.at(1), 1);
        EXPECT_EQ(CollectibleLvl::pos, 2);
    }
    // A restart: the counters start again and the re-created bodies read keys 0, 1, 2.
    test::GameScene t(dir.path());
    t.start(test::GameScene::kAllLevels);
    t.step();
    const int levels[] = {2, 1, 3};
    for (int k = 0; k < 3; ++k) {
        auto* b = GameObject::create("again")->addComponent<CollectibleLvl>();
        b->LoadDataa();
        EXPECT_EQ(b->Id, k);
        EXPECT_EQ(b->Lvl(), levels[k]);
        expectColor(b->materialProperty.getColor("_Color"), content::look::palette()[levels[k] - 1]);
    }
    EXPECT_EQ(CollectibleLvl::pos, 3);
    // A fourth body finds no saved entry: level 0 and no key.
    auto* extra = GameObject::create("extra")->addComponent<CollectibleLvl>();
    extra->LoadDataa();
    EXPECT_FALSE(extra->Id);
    EXPECT_EQ(extra->Lvl(), 0);
}

// Delivering or selling something that never got a key leaves key 0 (another item's) alone.
TEST(GoblinKeys, AnItemWithoutAKeyErasesNothingWhenDelivered) {
    test::GameScene t;
    t.start(test::GameScene::kAllLevels);
    t.step();
    auto& ev = GameFlowService::Instance->gameEvents.require();
    ev.CollectibleStruct.ColorViaLvl = {{0, 4}};
    ev.CollectibleStruct2.ColorViaLvl = {{0, 2}};
    CollectibleLvl::pos = 1;
    BottleLevel::pos = 1;
    GameObject* body = GameObject::create("body");
    auto* lvl = body->addComponent<CollectibleLvl>();
    GameObject* bottle = GameObject::create("bottle");
    auto* blvl = bottle->addComponent<BottleLevel>();
    EXPECT_FALSE(lvl->Id);
    EXPECT_FALSE(blvl->Id);
    StackController::OnReachedObjToJuiceMaker.raise(body);
    StackController::OnReachedObjToShop.raise(bottle);
    EXPECT_EQ(ev.CollectibleStruct.ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{0, 4}}));
    EXPECT_EQ(ev.CollectibleStruct2.ColorViaLvl, (std::map<std::int32_t, std::int32_t>{{0, 2}}));
    EXPECT_EQ(CollectibleLvl::pos, 0);
    EXPECT_EQ(BottleLevel::pos, 0);
    // The counters stop at 0: the next item still takes key 0 (or, taken, none).
    StackController::OnReachedObjToJuiceMaker.raise(body);
    EXPECT_EQ(CollectibleLvl::pos, 0);
    // A delivered item with a key loses it: delivered twice, it erases once.
    lvl->Id = 0;
    StackController::OnReachedObjToJuiceMaker.raise(body);
    EXPECT_TRUE(ev.CollectibleStruct.ColorViaLvl.empty());
    EXPECT_FALSE(lvl->Id);
    ev.CollectibleStruct.ColorViaLvl = {{0, 3}};
    StackController::OnReachedObjToJuiceMaker.raise(body);
    EXPECT_EQ(ev.CollectibleStruct.ColorViaLvl.size(), 1u);
}

// A repeated id in the saved lists: each body is restored once, lifted exactly one level.
TEST_F(Armies, ARepeatedSavedIdRestoresItsGoblinsOnce) {
    SaveGameData saved;
    saved.EnemyId = {2, 2, 0, 2};
    saved.EnemyDeadId = {5, 5};
    eng::record_file::write(dir.path() / "saveId", saved);
    std::ofstream(dir.path() / "prefs")
        << R"({"format":"goblin-squash prefs","version":1,"values":{"Reseted":1,"Level":1}})";
    launch();
    auto first = goblinsOf(0), second = goblinsOf(1);
    for (EnemyStateMachine* g : {first[2], first[0], second[0]}) {
        EXPECT_FALSE(g->gameObject().activeSelf()) << g->ID();
        GameObject* body = g->DeformedEnemy();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->activeInHierarchy()) << g->ID();
        EXPECT_EQ(body->transform().parent(), g->transform().parent()) << "lifted once: " << g->ID();
    }
    EXPECT_FALSE(first[5]->gameObject().activeSelf());
    EXPECT_FALSE(first[5]->DeformedEnemy()->activeInHierarchy());
    // The saved lists are kept as they were: nothing is added by the replay.
    EXPECT_EQ(GameFlowService::Instance->gameEvents->saveGameData.EnemyId, saved.EnemyId);
    // A restored goblin is down: a hit cannot defeat it again and save its id twice.
    first[2]->ControlHealth(100.0f);
    EXPECT_EQ(GameFlowService::Instance->gameEvents->saveGameData.EnemyId, saved.EnemyId);
}

// Walking into the army: after every frame, the disk holds the defeats of at most a second ago
// (lying or picked up), and the saves of those twelve seconds took at most one synced write a
// second.
TEST_F(Armies, EveryDefeatIsOnDiskWithinASecondWithOneWriteASecond) {
    test::FlakyDisk disk;
    launch();
    auto& data = GameFlowService::Instance->gameEvents->saveGameData;
    auto down = [](const SaveGameData& d) {
        std::set<std::int32_t> ids(d.EnemyId.begin(), d.EnemyId.end());
        ids.insert(d.EnemyDeadId.begin(), d.EnemyDeadId.end());
        return ids;
    };
    test::stick(Vec2(0.0f, 1.0f));
    constexpr int kSecond = 60;
    std::vector<std::set<std::int32_t>> byFrame{down(data)};  // what was down after each frame
    for (int frame = 1; frame <= kSecond * 12; ++frame) {
        t->step();
        byFrame.push_back(down(data));
        t->engine().saves().waitForWrites();
        const auto onDisk = test::DiskSave(dir.path()).record<SaveGameData>("Id");
        ASSERT_TRUE(onDisk) << "frame " << frame;
        const std::set<std::int32_t> saved = down(*onDisk);
        const auto& due = byFrame[static_cast<std::size_t>(std::max(0, frame - kSecond))];
        ASSERT_TRUE(std::includes(saved.begin(), saved.end(), due.begin(), due.end()))
            << "frame " << frame << ": a defeat of a second ago is not on the disk";
        ASSERT_TRUE(std::includes(byFrame.back().begin(), byFrame.back().end(), saved.begin(), saved.end()))
            << "frame " << frame;
    }
    test::releaseStick();
    EXPECT_GT(data.EnemyId.size() + data.EnemyDeadId.size(), 3u) << "the walk reaches the army";
    EXPECT_LE(disk.syncs, 12 + 1);
}

}  // namespace
