// Moving on through the areas in the game scene: the slot of the saved level, the next area three
// seconds after a finished level, the hand-over at its reset area, door 2 with the player, the
// gate signs and the corridor's camera zones.
#include <gtest/gtest.h>

#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "formations/FormationController.h"
#include "platform/animation/Animator.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/WorldText.h"
#include "player/PlayerStateMachine.h"
#include "presentation/UiManager.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "support/Play.h"
#include "world/AreaChanger.h"
#include "world/InteractableDoor.h"
#include "world/LevelProgress.h"
#include "world/NewAreaChanger.h"
#include "world/TargetsHolder.h"

using namespace game;
using eng::GameObject;
using eng::Prefs;
using eng::Vec3;

namespace {

struct World {
    test::GameScene t;

    explicit World(int level = 1) {
        if (level != 1) Prefs::setInt("Level", level);
        t.start(test::GameScene::kAllLevels);
        t.step(2);
    }
    NewAreaChanger& areas() { return *eng::findObjectOfType<NewAreaChanger>(true); }
    std::vector<GameObject*> built() {
        std::vector<GameObject*> out;
        for (auto& ref : areas()._spawned)
            if (GameObject* a = ref.get()) out.push_back(a);
        return out;
    }
    Transform& player() { return GameFlowService::Instance->PlayerStateMachine->TransformPlayer(); }
    // The player put somewhere, and the physics told (contacts begin in the next fixed step).
    void stand(const Vec3& at) {
        player().setPosition(at);
        t.step(2);
    }
    void sellTheLevelsWorth() {
        LevelProgress& p = GameFlowService::Instance->LvlPRogress.require();
        const int target = p._CoinsSholdBeCollected;
        GameFlowService::Instance->Store->SaveMoney(target);
        p.AddCollectedNum(target);
        StackController::OnReachedShop.raise(target);
    }
    static bool open(GameObject* area, int door) {
        auto* holder = area->getComponentInChildren<InteractableDoor>(true);
        return holder && holder->_animators[static_cast<std::size_t>(door)]->getBool("Open");
    }
};

TEST(Progression, TheSavedLevelPicksTheAreaSlotAndThePlayerStartsBeforeIt) {
    World w(3);
    ASSERT_EQ(w.built().size(), 1u);
    EXPECT_FLOAT_EQ(w.built()[0]->transform().position().z, 300.0f);
    EXPECT_NEAR(w.player().position().z, 260.0f, 0.01f);
    EXPECT_NEAR(w.player().position().x, 0.0f, 0.01f);
}

TEST(Progression, GateSignsReadThisLevelTheOneTheGateLeadsToAndThisAgain) {
    // After the last level the game goes on at level 1: the gate of level 5 says so.
    const std::pair<int, const char*> cases[] = {{4, "Level 5"}, {5, "Level 1"}};
    for (const auto& [level, next] : cases) {
        World w(level);
        auto* holder = w.built()[0]->getComponent<TargetsHolder>();
        ASSERT_EQ(holder->_gateTxt.size(), 3u);
        const std::string here = "Level " + std::to_string(level);
        EXPECT_EQ(holder->_gateTxt[0]->text(), here);
        EXPECT_EQ(holder->_gateTxt[1]->text(), next);
        EXPECT_EQ(holder->_gateTxt[2]->text(), here);
    }
}

TEST(Progression, AFinishedLevelOpensTheDoorAndBuildsTheNextAreaThreeSecondsLater) {
    World w;
    GameObject* first = w.built()[0];
    auto* changer = first->getComponent<AreaChanger>();
    w.sellTheLevelsWorth();
    EXPECT_EQ(Prefs::getInt("Level"), 2);
    EXPECT_TRUE(World::open(first, 1));
    EXPECT_TRUE(changer->_zone[1]->activeSelf());  // the celebration behind the door
    EXPECT_FALSE(changer->_zone[0]->activeSelf());
    EXPECT_EQ(first->getComponent<FormationController>()->Containers().size(), 1u);
    // "Level complete!" first, with the door in view; the loading panel after the beat.
    UiManager& ui = UIService::Instance->uiManager.require();
    EXPECT_TRUE(ui.LevelCompleteShowing());
    EXPECT_FALSE(ui.LoadingPanel()->activeSelf());
    w.t.step();
    EXPECT_EQ(eng::findObjectOfType<eng::CameraBrain>()->liveCamera()->gameObject().name(), "EndCam");
    EXPECT_EQ(GameFlowService::Instance->PlayerStateMachine->Speed(), 0.0f);
    w.t.run(1.6);
    EXPECT_FALSE(ui.LevelCompleteShowing());
    EXPECT_TRUE(ui.LoadingPanel()->activeSelf());

    w.t.run(1.28);
    EXPECT_EQ(w.built().size(), 1u);
    w.t.run(0.2);
    ASSERT_EQ(w.built().size(), 2u);
    EXPECT_FLOAT_EQ(w.built()[1]->transform().position().z, 200.0f);
    EXPECT_NEAR(w.player().position().z, 60.0f, 0.5f);  // not moved

    w.t.run(2.0);  // the new armies spawn; a second later they free the player
    EXPECT_FALSE(UIService::Instance->uiManager->LoadingPanel()->activeSelf());
    EXPECT_GT(GameFlowService::Instance->PlayerStateMachine->Speed(), 0.0f);
}

TEST(Progression, TheNextAreasResetAreaSwitchesTheOldOneOffAndClosesTheWayBack) {
    World w;
    GameObject* first = w.built()[0];
    w.sellTheLevelsWorth();
    w.t.run(5.5);
    ASSERT_EQ(w.built().size(), 2u);
    GameObject* second = w.built()[1];
    const eng::Prefab* cheer = first->getComponent<FormationController>()->prefab;
    EXPECT_GT(eng::ObjectPool::current().inUse(*cheer), 0u);

    w.stand(Vec3(0, 0, 100 + 58));  // just inside the next area's entrance
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(second->getComponentInChildren<InteractableDoor>(true)->_backFence->activeSelf());
    EXPECT_EQ(eng::ObjectPool::current().inUse(*cheer), 0u);  // the cheering goblins went back
    LevelProgress& p = GameFlowService::Instance->LvlPRogress.require();
    EXPECT_EQ(p._CoinsSholdBeCollected, 80);  // level 2's target
    EXPECT_EQ(Prefs::getInt("Reseted"), 1);
}

TEST(Progression, DoorTwoOpensWhileThePlayerIsNearAndDoorOneOnlyClosesOnLeaving) {
    World w;
    GameObject* area = w.built()[0];
    w.stand(Vec3(-3.6f, 0, 100 - 12));
    EXPECT_TRUE(World::open(area, 2));
    w.stand(Vec3(0, 0, 100 - 30));
    EXPECT_FALSE(World::open(area, 2));
    w.stand(Vec3(0, 0, 100 + 35));  // into door 1's trigger: it stays shut
    EXPECT_FALSE(World::open(area, 1));
}

// A finished level's gate: walking into its trigger and out again (to sell what is left, say)
// leaves it open, and the player walks on through it; entering the next area shuts it.
TEST(Progression, AFinishedLevelsGateStaysOpenWhenThePlayerStepsOutAndBackIn) {
    World w;
    GameObject* first = w.built()[0];
    w.sellTheLevelsWorth();
    w.t.run(5.5);  // the next area is built and the player may move again
    ASSERT_TRUE(World::open(first, 1));
    for (int visit = 0; visit < 2; ++visit) {
        w.stand(Vec3(0, 0, 100 + 35));  // in the gate's trigger
        w.stand(Vec3(0, 0, 100 + 28));  // and out again, back in the field
        EXPECT_TRUE(World::open(first, 1)) << "visit " << visit;
    }
    w.t.run(1.0);
    test::stick(eng::Vec2(0.0f, 1.0f));
    w.t.run(2.5);
    test::releaseStick();
    EXPECT_GT(w.player().position().z, 100 + 40.0f) << "through the gate into the corridor";

    GameObject* second = w.built()[1];
    w.stand(Vec3(0, 0, 100 + 58));  // the next area's reset area
    EXPECT_FALSE(World::open(first, 1));
    EXPECT_FALSE(World::open(second, 1)) << "the next level's gate waits for its own coins";
}

// The corridor's first zone shows the gate camera and its last the follow camera, however often
// the player steps in and out; stepping back out of the corridor gives the follow camera back.
TEST(Progression, TheCorridorTurnsTheCameraToTheNextGateAndBack) {
    World w;
    UIService::Instance->uiManager->OnStartBtnClicked();  // the start panel's shot steps aside
    w.t.step(2);
    auto* brain = eng::findObjectOfType<eng::CameraBrain>();
    ASSERT_NE(brain, nullptr);
    const std::string follow = brain->liveCamera()->gameObject().name();
    EXPECT_EQ(follow, "FollowCam");
    auto live = [&] {
        w.t.step(2);
        return brain->liveCamera()->gameObject().name();
    };
    const float start = 100 + 38.5f, end = 100 + 52.5f;
    struct Step {
        float z;
        bool gateCamera;
    } walk[] = {{start, true}, {start + 2, true}, {start, true}, {start - 2, false},  // in, on, back, out
                {start, true}, {start + 2, true}, {start, true}, {start + 2, true},   // in again, and on
                {end, false},  {end - 2, true},   {end, false},  {end + 2, false}};   // the end, back, on
    for (std::size_t i = 0; i < std::size(walk); ++i) {
        w.stand(Vec3(0, 0, walk[i].z));
        EXPECT_EQ(live() != follow, walk[i].gateCamera) << "step " << i << " at z " << walk[i].z;
    }
}

// Passed areas stop listening: each finished level builds one cheering crowd, in the area the
// player is in, however many areas lie behind (a passed area built its crowd again, hidden, at
// every finish: 0, 12, 36, 72 goblins).
TEST(Progression, OnlyTheAreaThePlayerIsInCheersAFinishedLevel) {
    World w;
    const eng::Prefab* cheer = w.built()[0]->getComponent<FormationController>()->prefab;
    std::size_t crowd = 0;
    for (int level = 1; level <= 4; ++level) {
        GameObject* here = w.built().back();
        w.sellTheLevelsWorth();
        const std::size_t cheering = eng::ObjectPool::current().inUse(*cheer);
        if (level == 1) crowd = cheering;
        EXPECT_EQ(cheering, crowd) << "level " << level;
        w.t.run(3.2);
        w.stand(here->transform().position() + Vec3(0, 0, 58));
        EXPECT_EQ(eng::ObjectPool::current().inUse(*cheer), 0u) << "level " << level;
    }
    EXPECT_GT(crowd, 0u);
}

}  // namespace

namespace {

// Twenty levels finished and their areas passed: every area switched off behind the player gives
// its cheering goblins back, so what is live (active in the scene) is the same each time the same
// level comes round again (the levels' armies differ in size), however many areas were passed.
TEST(Progression, TwentyAreasBuiltAndPassedLeaveTheLiveObjectsAsTheyWere) {
    World w;
    auto live = [&] {
        std::size_t n = 0;
        for (const auto& go : w.t.world().objects())
            if (go->activeInHierarchy()) ++n;
        return n;
    };
    std::vector<std::size_t> seen;
    for (int cycle = 0; cycle < 20; ++cycle) {
        GameObject* here = w.built().back();
        w.sellTheLevelsWorth();
        w.t.run(3.2);
        w.stand(here->transform().position() + Vec3(0, 0, 58));  // this area's reset area
        w.t.run(1.5);
        EXPECT_FALSE(here->activeSelf()) << "cycle " << cycle;
        seen.push_back(live());
        if (cycle >= 9) {  // from the second round on: the first level 5 brought the win panel up
            EXPECT_EQ(seen[static_cast<std::size_t>(cycle)], seen[static_cast<std::size_t>(cycle - 5)])
                << "cycle " << cycle;
        }
    }
    EXPECT_EQ(w.built().size(), 21u);
}

}  // namespace
