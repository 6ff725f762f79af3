// The debug overlay: the smoothed frame rate, its colours, and the time-scale keys.
#include <gtest/gtest.h>

#include "platform/app/FrameProfile.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/Gui.h"
#include "presentation/DebugTool.h"
#include "support/TestEngine.h"

namespace {

struct Overlay : ::testing::Test {
    ::test::TestEngine t{false};
    game::DebugTool* tool = nullptr;
    void SetUp() override {
        t.start();
        tool = eng::GameObject::create("debug")->addComponent<game::DebugTool>();
        tool->debugger = true;
    }
    const eng::GuiCommand& area(int i) { return eng::Gui::commands().at(static_cast<std::size_t>(i)); }
};

TEST_F(Overlay, FrameRateFigureSettlesFromTheFirstFrames) {
    std::vector<float> seen;
    for (int f = 0; f < 40; ++f) {
        t.step();
        if (seen.empty() || seen.back() != tool->_fps) seen.push_back(tool->_fps);
    }
    EXPECT_EQ(seen, (std::vector<float>{120, 80, 69, 64, 62, 61}));
}

TEST_F(Overlay, ColoursAndTexts) {
    t.step();
    tool->stopAllRoutines();  // hold the figure still
    const eng::Vec4 red(1, 0, 0, 1), yellow(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    tool->_fps = 29;
    t.step();
    ASSERT_EQ(eng::Gui::commands().size(), 2u);
    EXPECT_EQ(area(0).text, "FPS : 29");
    EXPECT_EQ(area(0).color, red);
    EXPECT_EQ(area(1).text, "TimeScale : 1.0");
    EXPECT_EQ(area(1).color, eng::Vec4(0, 1, 0, 1));
    EXPECT_LT(area(0).rect.y, area(1).rect.y);  // one under the other
    tool->_fps = 30;
    t.step();
    EXPECT_EQ(area(0).color, yellow);
}

TEST_F(Overlay, ArrowKeysChangeTheTimeScaleButNeverToZero) {
    t.step();
    eng::LogCapture logs;
    t.backend().pressKey(eng::KeyCode::UpArrow);
    t.step();
    t.backend().releaseKey(eng::KeyCode::UpArrow);
    t.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.1f);
    EXPECT_EQ(logs.count("TimeScale updated to [1.1]"), 1);
    EXPECT_EQ(area(1).text, "TimeScale : 1.1");
    EXPECT_EQ(area(1).color, eng::Vec4(1, 0, 0, 1));

    eng::Time::setTimeScale(0.09999993f);
    logs.clear();
    t.backend().pressKey(eng::KeyCode::DownArrow);
    t.step();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.09999993f);
    EXPECT_FALSE(logs.contains("TimeScale updated"));
}

TEST_F(Overlay, SwitchedOffItNeitherMeasuresNorDrawsNorTakesKeys) {
    tool->showFps = false;
    tool->showTimescale = false;
    t.step(5);
    EXPECT_EQ(tool->_fps, 0.0f);
    EXPECT_TRUE(eng::Gui::commands().empty());
    t.backend().pressKey(eng::KeyCode::UpArrow);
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
