// The debug overlay: the frame rate by the wall clock, its colours, and the time-scale keys.
#include <gtest/gtest.h>

#include "platform/app/FrameProfile.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Gui.h"
#include "presentation/DebugTool.h"
#include "support/TestEngine.h"

namespace {

// The wall clock the overlay reads, moved by the test.
double wallNow = 0.0;

struct Overlay : ::testing::Test {
    ::test::TestEngine t{false};
    game::DebugTool* tool = nullptr;
    void SetUp() override {
        t.start();
        wallNow = 100.0;
        tool = eng::GameObject::create("debug")->addComponent<game::DebugTool>();
        tool->debugger = true;
        tool->wallClock = [] { return wallNow; };
    }
    const eng::GuiCommand& area(int i) { return eng::Gui::commands().at(static_cast<std::size_t>(i)); }
};

// The figure counts frames per second of wall time: a game stepped 1/60 s a frame (a fixed step)
// whose frames take 32 ms of wall time runs at 31 frames a second, whatever the time scale.
TEST_F(Overlay, TheFrameRateCountsFramesPerWallSecond) {
    eng::Time::setTimeScale(2.0f);
    std::vector<float> seen;
    for (int f = 0; f < 40; ++f) {
        wallNow += 0.032;
        t.step();
        if (seen.empty() || seen.back() != tool->_fps) seen.push_back(tool->_fps);
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 32, 31}));  // nothing, the first frame's own rate, then counted
    EXPECT_NEAR(tool->_deltaTime, 0.032f, 1e-6f);
    for (int f = 0; f < 60; ++f) {  // quicker frames: the figure follows within half a second
        wallNow += 0.01;
        t.step();
    }
    EXPECT_EQ(tool->_fps, 100.0f);
}

TEST_F(Overlay, ColoursAndTexts) {
    t.step();  // the clock stands still: the figure stays as set
    const eng::Vec4 red(1, 0, 0, 1), yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    tool->_fps = 29;
    t.step();
    ASSERT_EQ(eng::Gui::commands().size(), 2u);
    EXPECT_EQ(area(0).text, "FPS : 29");
    EXPECT_EQ(area(0).color, red);
    EXPECT_EQ(area(1).text, "TimeScale : 1.0  (PageUp/PageDown, + -)");
    EXPECT_EQ(area(1).color, eng::Vec4(0, 1, 0, 1));
    EXPECT_LT(area(0).rect.y, area(1).rect.y);  // one under the other
    tool->_fps = 30;
    t.step();
    EXPECT_EQ(area(0).color, yellow);
}

// The arrow keys steer the player; the time scale has keys of its own.
TEST_F(Overlay, PageKeysAndPlusMinusChangeTheTimeScaleButNeverToZero) {
    t.step();
    eng::LogCapture logs;
    auto press = [&](eng::KeyCode key) {
        t.backend().pressKey(key);
        t.step();
        t.backend().releaseKey(key);
        t.step();
    };
    press(eng::KeyCode::UpArrow);
    press(eng::KeyCode::DownArrow);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
    EXPECT_FALSE(logs.contains("TimeScale updated"));

    press(eng::KeyCode::PageUp);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.1f);
    EXPECT_EQ(logs.count("TimeScale updated to [1.1]"), 1);
    EXPECT_EQ(area(1).text, "TimeScale : 1.1  (PageUp/PageDown, + -)");
    EXPECT_EQ(area(1).color, eng::Vec4(1, 0, 0, 1));
    press(eng::KeyCode::Plus);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.2f);
    press(eng::KeyCode::Minus);
    press(eng::KeyCode::PageDown);
    EXPECT_NEAR(eng::Time::timeScale(), 1.0f, 1e-6f);

    for (eng::KeyCode key : {eng::KeyCode::PageDown, eng::KeyCode::Minus}) {
        eng::Time::setTimeScale(0.09999993f);
        logs.clear();
        press(key);
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.09999993f);
        EXPECT_FALSE(logs.contains("TimeScale updated"));
    }
}

TEST_F(Overlay, SwitchedOffItNeitherMeasuresNorDrawsNorTakesKeys) {
    tool->showFps = false;
    tool->showTimescale = false;
    t.step(5);
    EXPECT_EQ(tool->_fps, 0.0f);
    EXPECT_TRUE(eng::Gui::commands().empty());
    t.backend().pressKey(eng::KeyCode::PageUp);
    t.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.0f);
}

// What the game scene's overlay adds: the frame and each phase (median and worst of the last
// second), the draw calls and the live and pooled objects.
TEST_F(Overlay, FrameCostsShowPhasesDrawCallsAndObjectCounts) {
    static eng::Prefab waiting("Waiting", [] { return eng::GameObject::create("Waiting"); });
    eng::ObjectPool::current().prewarm(waiting, 7);
    tool->showFrameCosts = true;
    t.step(5);
    std::vector<std::string> texts;
    for (const eng::GuiCommand& c : eng::Gui::commands())
        texts.push_back(c.text);
    ASSERT_EQ(texts.size(), 2u + 1u + eng::FrameProfile::kPhases + 2u);
    EXPECT_EQ(texts[0].rfind("FPS : ", 0), 0u);
    EXPECT_EQ(texts[2].rfind("Frame : ", 0), 0u);
    EXPECT_NE(texts[2].find("ms median"), std::string::npos);
    for (int p = 0; p < eng::FrameProfile::kPhases; ++p) {
        const std::string name = eng::FrameProfile::name(static_cast<eng::FramePhase>(p));
        EXPECT_EQ(texts[3 + static_cast<std::size_t>(p)].rfind("  " + name + " : ", 0), 0u) << name;
    }
    EXPECT_EQ(texts[texts.size() - 2].rfind("Draw calls : 0 3D, 0 UI", 0), 0u) << texts[texts.size() - 2];
    const std::string objects = "Objects : " + std::to_string(t.world().objectCount()) + " live, 7 pooled";
    EXPECT_EQ(texts.back(), objects);
}

}  // namespace
