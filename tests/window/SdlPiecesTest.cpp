// The SDL backend's display-free parts: finger ids, stick filtering, the window size option,
// frame pacing deadlines and the screenshot's text list.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdl/FingerIdMap.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/ScreenshotSidecar.h"
#include "platform/sdl/StickFilter.h"
#include "platform/sdl/WindowSize.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

using namespace eng;

namespace {

// A finger is known by the pair of touch device and finger id, and gets the smallest number not in
// use, counting from 1. With 1, 2 and 3 held, lifting the first finger frees 1, so the next new
// finger gets 1 and not 4.
TEST(FingerIdMap, GivesTheLowestFreeSmallIdAndKeepsItWhileDown) {
    FingerIdMap m;
    const std::int64_t big = 0x7fff'ffff'1234;
    EXPECT_EQ(m.press(1, big), 1);
    EXPECT_EQ(m.press(1, 99), 2);
    EXPECT_EQ(m.press(1, big), 1) << "a finger already down keeps its id";
    EXPECT_EQ(m.press(2, big), 3) << "the same finger id on another touch device is another finger";
    EXPECT_EQ(m.release(1, big), 1);
    EXPECT_EQ(m.find(1, big), std::nullopt);
    EXPECT_EQ(m.press(1, 5), 1) << "a freed id is reused first";
    EXPECT_EQ(m.release(1, 12345), std::nullopt) << "a stray lift changes nothing";
    // Held at this point: finger 99 under 2, the one on device 2 under 3, and finger 5 under 1.
    // The stray lift just before must not have taken one of them out.
    EXPECT_EQ(m.size(), 3u);
    auto ids = m.releaseAll();
    // Only the set of ids is checked, not the order releaseAll returns them in, so they are sorted
    // before the comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    // Getting 1 again shows that releaseAll also emptied the map; an entry still holding 1 would
    // push this finger to a higher number.
    EXPECT_EQ(m.press(9, 9), 1);
}

TEST(StickFilter, ScalesFlipsYAndIgnoresRestingNoise) {
    struct Case {
        int x, y;
        Vec2 expected;
    } cases[] = {
        {0, 0, {0, 0}},
        {32767, 0, {1, 0}},
        {0, -32768, {0, 1}},  // SDL's up is negative
        {0, 32767, {0, -1}},
        {1500, -1500, {0, 0}},                 // inside the dead zone: exactly zero
        {16384, 0, {16384.0f / 32767.0f, 0}},  // past it: unchanged, not rescaled
    };
    for (const Case& c : cases) {
        Vec2 v = StickFilter::fromRaw(c.x, c.y);
        // Full negative travel is 32768 / 32767, about 1.00003, so the tolerance of 1e-4 accepts
        // it whether or not the filter clamps to 1. It is still fine enough for the half-way case:
        // a range rescaled after the dead zone would read clearly below 0.5.
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.x << "," << c.y;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.x << "," << c.y;
    }
}

TEST(WindowSize, AcceptsTwoPositiveWholeNumbers) {
    auto ok = WindowSize::parse("720x1280");
    // Has to be an ASSERT, because the next lines dereference the optional.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->width, 720);
    EXPECT_EQ(ok->height, 1280);
    // The refused texts cover a missing side, a zero or negative side, a fraction, a third part,
    // letters and a leading space. "0x10" counts as width 0, not as a hexadecimal number, and
    // 99999999 is refused although it fits a 32-bit int.
    for (const char* bad : {"", "720", "x1280", "720x", "0x10", "10x0", "-5x10", "7.5x10", "10x10x10",
                            "abcxdef", "99999999x10", " 720x1280"}) {
        // A fresh string for each text, so the message has to come from this parse and cannot be
        // left over from the one before.
        std::string why;
        EXPECT_FALSE(WindowSize::parse(bad, &why)) << bad;
        EXPECT_NE(why.find("WIDTHxHEIGHT"), std::string::npos) << bad;
    }
}

TEST(FramePacer, DeadlinesStepByWholePeriodsAndRestartAfterAHitch) {
    using C = FramePacer::Clock;
    // A default time_point is the clock's epoch. No real clock is read, so the deadlines can be
    // compared exactly.
    const C::time_point t0{};
    const auto period = std::chrono::milliseconds(16);
    // Woken a little late: the next deadline still follows the previous one, not the wake-up.
    EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + std::chrono::milliseconds(3), period), t0 + period);
    // A frame that ran long but within a period catches up without sleeping.
    EXPECT_EQ(FramePacer::nextDeadline(t0, t0 + std::chrono::milliseconds(20), period), t0 + period);
    // A long hitch: start again from now instead of rushing through missed frames.
    const auto late = t0 + std::chrono::milliseconds(100);
    // The plain next deadline, at 16 ms, would lie 84 ms in the past, so the answer is 100 + 16 =
    // 116 ms. In the 20 ms case it was only 4 ms past and was kept.
    EXPECT_EQ(FramePacer::nextDeadline(t0, late, period), late + period);
}

// The corners go round the box from `at`: along x, to the opposite corner, then back to the
// starting x. With y pointing up, that is anticlockwise from the lower left.
UiTextRun run(const char* text, Vec2 at, Vec2 size) {
    UiTextRun r;
    r.text = text;
    r.corners[0] = at;
    r.corners[1] = at + Vec2(size.x, 0);
    r.corners[2] = at + size;
    r.corners[3] = at + Vec2(0, size.y);
    return r;
}

TEST(ScreenshotSidecar, ListsInkBoundsTopDownAndCutByClipAndScreen) {
    UiMesh mesh;
    const Vec2 glyphs[4] = {{100, 50}, {180, 50}, {180, 90}, {100, 90}};
    UiGeometry::appendRect(glyphs, Vec4(0, 0, 1, 1), Vec4(1), nullptr, false, Rect{}, mesh);
    // The layout box spans 90..290 by 40..100 while the glyph quad in the mesh spans 100..180 by
    // 50..90. The rectangle expected below therefore shows that the bounds come from the vertices
    // and not from the run's corners.
    UiTextRun r = run("Coins", Vec2(90, 40), Vec2(200, 60));

    DrawnText t;
    ASSERT_TRUE(ScreenshotSidecar::textBounds(r, mesh, 0, mesh.vertices.size(), 400, 300, t));
    EXPECT_EQ(t.text, "Coins");
    EXPECT_EQ(t.source, "canvas");
    // Ink 100..180 × 50..90 from the bottom of a 300 px image is y 210..250 from the top.
    EXPECT_EQ(t.rect, (Rect{100, 210, 80, 40}));

    r.clipped = true;
    // The clip ends at x = 140, which halves the 80 px of ink to 40. It covers the full image
    // height, so y stays as it was.
    r.clipRect = Rect{0, 0, 140, 300};
    ASSERT_TRUE(ScreenshotSidecar::textBounds(r, mesh, 0, mesh.vertices.size(), 400, 300, t));
    EXPECT_EQ(t.rect, (Rect{100, 210, 40, 40}));

    struct Hidden {
        const char* why;
        int width, height;
        bool clip;
        Rect clipRect;
        float alpha;
    } hidden[] = {
        {"off screen", 90, 300, false, {}, 1.0f},
        {"clipped away", 400, 300, true, {200, 0, 50, 50}, 1.0f},
        {"transparent", 400, 300, false, {}, 0.0f},
    };
    // Every case takes away the ink in one way: an image 90 px wide ends before the ink starts at
    // x = 100, a clip from x = 200 starts after it ends at 180, and alpha 0 leaves nothing to see.
    // The copy brings along the clip set above, so both clip fields are overwritten each time.
    for (const Hidden& h : hidden) {
        UiTextRun hr = r;
        hr.clipped = h.clip;
        hr.clipRect = h.clipRect;
        hr.color.w = h.alpha;
        EXPECT_FALSE(ScreenshotSidecar::textBounds(hr, mesh, 0, mesh.vertices.size(), h.width, h.height, t))
            << h.why;
    }
    // First and last vertex are the same, so the range is empty. The clip still set on r left 40
    // px visible above, so only the empty range can cause the refusal.
    EXPECT_FALSE(ScreenshotSidecar::textBounds(r, mesh, 4, 4, 400, 300, t)) << "a run that drew nothing";
}

TEST(ScreenshotSidecar, WritesJsonWithEveryTextAndGuiLines) {
    GuiCommand label;
    label.kind = GuiCommand::Kind::Label;
    label.text = "fps 60";
    label.rect = Rect{0, 0, 120, 30};
    GuiCommand gap;
    gap.kind = GuiCommand::Kind::Space;
    gap.rect = Rect{0, 30, 0, 10};
    DrawnText g;
    ASSERT_TRUE(ScreenshotSidecar::guiText(label, 400, 300, g));
    EXPECT_FALSE(ScreenshotSidecar::guiText(gap, 400, 300, g));

    // The byte 0xff cannot occur in UTF-8, and nlohmann's dump throws on such text in its default
    // mode. toJson therefore has to deal with it itself, so that one bad string does not cost the
    // whole list.
    std::vector<DrawnText> texts = {{"Level 1", Rect{10, 20, 30, 40}, "canvas", 25.0f},
                                    {"bad \xff utf-8", Rect{1, 2, 3, 4}, "world", 12.0f},
                                    {"fps 60", label.rect, "gui", 16.0f}};
    const auto j = nlohmann::json::parse(ScreenshotSidecar::toJson(30, 400, 300, texts));
    EXPECT_EQ(j["frame"], 30);
    EXPECT_EQ(j["width"], 400);
    EXPECT_EQ(j["height"], 300);
    ASSERT_EQ(j["texts"].size(), 3u);
    EXPECT_EQ(j["texts"][0]["text"], "Level 1");
    EXPECT_EQ(j["texts"][0]["y"], 20.0f);
    EXPECT_EQ(j["texts"][2]["source"], "gui");
    // The suffix is added to the complete file name, and ".png" is not replaced.
    EXPECT_EQ(ScreenshotSidecar::pathFor("/tmp/a.png").string(), "/tmp/a.png.ui.json");
}

}  // namespace
