// The immediate-mode GUI record the debug overlay draws into.
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Gui.h"
#include "support/TestEngine.h"

using namespace eng;

namespace {

// Exercises the immediate-mode GUI, where calls made during a pass are turned into a list of
// positioned commands. One test goes through a component's onGui, run by the engine's step, the
// other opens and closes the pass by hand. The cursor moves down after each entry, and the colour
// set last applies to the areas that follow.
class Overlay : public Component {
public:
    GuiStyle style;
    void start() override {
        style.padding = GuiPadding::all(2.0f);
        style.stretchWidth = true;
    }
    void onGui() override {
        Gui::setColor(Vec4(1, 0.92156863f, 0.015686275f, 1));
        Gui::textArea("FPS : 61", style);
        Gui::setColor(Vec4(0, 1, 0, 1));
        Gui::textArea("TimeScale : 1.0", style);
    }
};

TEST(GuiTest, AreasAreLaidOutOneUnderAnotherWithTheirColours) {
    test::TestEngine t{false};
    GameObject::create("debug")->addComponent<Overlay>();
    t.step();
    const auto& cmds = Gui::commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "FPS : 61");
    EXPECT_EQ(cmds[0].color, Vec4(1, 0.92156863f, 0.015686275f, 1));
    EXPECT_EQ(cmds[1].color, Vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(cmds[0].rect.y, 0.0f);
    // The second area starts where the first ends, at 16 * 1.2 + 4 = 23.2.
    EXPECT_FLOAT_EQ(cmds[1].rect.y, cmds[0].rect.height);
    EXPECT_FLOAT_EQ(cmds[0].rect.height, 16.0f * 1.2f + 4.0f);  // one line plus padding
    EXPECT_FLOAT_EQ(cmds[0].rect.width, 1080.0f);               // stretched to the screen
    // The next frame starts over from the top, in white.
    t.step();
    // Still two and not four: the record is rebuilt each frame rather than appended to.
    EXPECT_EQ(Gui::commands().size(), 2u);
    EXPECT_FLOAT_EQ(Gui::commands()[0].rect.y, 0.0f);
}

TEST(GuiTest, UnstretchedLabelsTakeTheirTextWidthAndCallsOutsideThePassAreIgnored) {
    test::TestEngine t{false};
    LogCapture log;
    // No pass is open here, so the call leaves a log message and must not shift the layout below.
    Gui::label("stray");
    EXPECT_TRUE(log.contains("outside the GUI pass"));
    Gui::beginFrame(Vec2(800, 600));
    Gui::label("short");
    Gui::space(10.0f);
    Gui::label("a much longer line");
    Gui::endFrame();
    const auto& cmds = Gui::commands();
    // The space takes an entry of its own, so the long label is at index 2, one label height plus
    // 10 down.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_LT(cmds[0].rect.width, cmds[2].rect.width);
    EXPECT_FLOAT_EQ(cmds[2].rect.y, cmds[0].rect.height + 10.0f);
    EXPECT_EQ(cmds[2].color, Vec4(1.0f));
}

}  // namespace
