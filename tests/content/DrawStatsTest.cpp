// What a frame draws, as the state dump reports it: draw calls stay flat in the number of
// goblins (one instanced batch per mesh and material, whatever the crowd), and the dump counts
// a headless run's last frame the way the window would.
#include <gtest/gtest.h>

#include "content/StateDump.h"
#include "core/GameFlowService.h"
#include "formations/ArmyLoader.h"
#include "platform/frame/FrameBuilder.h"
#include "platform/frame/FrameStats.h"
#include "platform/render/RenderScene.h"
#include "platform/storage/Prefs.h"
#include "support/GameScene.h"

namespace {

struct Drawn {
    int goblins = 0;
    eng::FrameStats stats;
};

// The game scene on a level, armies spawned; everything in it counted, nothing culled.
Drawn drawLevel(int level) {
    test::GameScene t(false);
    eng::Prefs::setInt("Level", level);
    t.start(test::GameScene::kAllLevels);
    t.step(10);
    eng::RenderScene scene;
    scene.setCullingEnabled(false);
    eng::RenderFrame frame;
    scene.build(frame.scene);
    Drawn d;
    d.goblins = game::GameFlowService::Instance->ArmyLoader->AllSoldiersCount();
    d.stats = eng::FrameStats::count(frame);
    return d;
}

TEST(DrawStats, AHundredAndSixtyGoblinsDrawInAsManyCallsAsFortyEight) {
    const Drawn few = drawLevel(1);
    const Drawn many = drawLevel(5);
    ASSERT_EQ(few.goblins, 48);
    ASSERT_EQ(many.goblins, 160);
    EXPECT_EQ(many.stats.drawCalls, few.stats.drawCalls);
    // A batch per mesh, material and level of detail in view: the world's few dozen, not the crowd's.
    EXPECT_LE(many.stats.drawCalls, 44);
    // The extra goblins are there, as instances: each draws its body, two eyes and its club.
    EXPECT_EQ(many.stats.instances - few.stats.instances, (160 - 48) * 4);
    EXPECT_GT(many.stats.triangles, few.stats.triangles);
}

TEST(DrawStats, TheDumpCountsTheLastFrameEvenWhenNothingAskedForIt) {
    test::GameScene t(false);
    t.start(test::GameScene::kAllLevels);
    t.backend().setDrawEveryFrame(false);  // as --headless runs
    t.step(5);
    const nlohmann::json render = content::dumpState(t.engine())["render"];
    ASSERT_TRUE(render.is_object());
    // Built for the dump, as the last frame would have been drawn.
    EXPECT_EQ(t.backend().lastBuiltFrame(), eng::Time::frameCount());
    const eng::FrameStats s = eng::FrameStats::count(t.backend().lastFrame());
    EXPECT_EQ(render["drawCalls"], s.drawCalls);
    EXPECT_EQ(render["instances"], s.instances);
    EXPECT_EQ(render["triangles"], s.triangles);
    EXPECT_EQ(render["uiDrawCalls"], s.uiDrawCalls);
    EXPECT_GT(s.drawCalls, 0);
    EXPECT_GT(s.uiDrawCalls, 0);  // the start panel and the HUD
    EXPECT_EQ(s.drawCalls, t.backend().lastStats().drawCalls);
}

}  // namespace
