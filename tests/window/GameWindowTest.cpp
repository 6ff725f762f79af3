// The game binary in a real window (under Xvfb): it draws a picture worth looking at, the
// texts it lists were really drawn, and it says so clearly when there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/TestEngine.h"
#include "window/WindowTestSupport.h"

namespace {

TEST(GameWindow, ScreenshotShowsALitSceneWithTheTextsItLists) {
    WINTEST_REQUIRE_XVFB();
    test::TempDir dir;
    const auto png = dir.path() / "out.png";
    // A data directory of its own, a fresh start and a fixed seed keep earlier saves and chance
    // out of the picture.
    const auto r =
        wintest::runUnderXvfb({GS_BINARY, "--data-dir", (dir.path() / "data").string(), "--fresh", "--seed",
                               "1", "--screenshot", png.string(), "--screenshot-frame", "30"},
                              {"SDL_AUDIODRIVER=dummy"});
    // Stops here on failure, since without a finished run there is no picture or list to read.
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const wintest::Image image = wintest::loadPng(png);
    ASSERT_TRUE(image.valid()) << "no readable PNG at " << png << "\n" << r.output;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);

    // Not one flat colour: a real spread of brightness, with both light and dark parts.
    const wintest::LumaStats s = wintest::lumaStats(image);
    EXPECT_GT(s.stddev, 8.0f);
    // The 1st and 99th percentiles are used in place of the darkest and brightest pixel, so a few
    // stray pixels cannot pass for contrast.
    EXPECT_GT(s.high - s.low, 50.0f) << "1st percentile " << s.low << ", 99th " << s.high;

    std::ifstream in(png.string() + ".ui.json");
    ASSERT_TRUE(in) << "no text list beside the screenshot";
    const auto sidecar = nlohmann::json::parse(in);
    // Frame and size must agree with the picture, or the text boxes below would be looked up in
    // the wrong places.
    EXPECT_EQ(sidecar["frame"], 30);
    EXPECT_EQ(sidecar["width"], 540);
    EXPECT_EQ(sidecar["height"], 960);
    // An empty list would leave the best share at 0 and blame the drawing, so it is reported here
    // on its own.
    ASSERT_FALSE(sidecar["texts"].empty()) << sidecar.dump(2);

    // At least one listed text stands out from what surrounds it, so it was really drawn there.
    float best = 0.0f;
    std::string bestText;
    for (const auto& t : sidecar["texts"]) {
        float share = wintest::contrastShare(image, t["x"], t["y"], t["width"], t["height"]);
        if (share > best) best = share, bestText = t["text"];
    }
    EXPECT_GT(best, 0.08f) << "no listed text differs from its surroundings\n" << sidecar.dump(2);
}

TEST(GameWindow, WindowedSetsTheWindowAndPictureSize) {
    WINTEST_REQUIRE_XVFB();
    test::TempDir dir;
    const auto png = dir.path() / "small.png";
    // No frame option is given here, so the run also shows which frame --screenshot picks by
    // itself.
    const auto r = wintest::runUnderXvfb({GS_BINARY, "--data-dir", (dir.path() / "data").string(),
                                          "--windowed", "360x640", "--screenshot", png.string()},
                                         {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const wintest::Image image = wintest::loadPng(png);
    EXPECT_EQ(image.width, 360);
    EXPECT_EQ(image.height, 640);
    std::ifstream in(png.string() + ".ui.json");
    ASSERT_TRUE(in);
    EXPECT_EQ(nlohmann::json::parse(in)["frame"], 1) << "--screenshot alone takes the first frame";
}

// The autopilot's first seconds in a window, two frames of one run: in each picture's text list
// no world sign is inside the HUD's band and at most one panel is up.
TEST(GameWindow, NoWorldTextIsDrawnUnderTheHudAndOnePanelAtATime) {
    WINTEST_REQUIRE_XVFB();
    test::TempDir dir;
    const auto png = dir.path() / "play.png";
    // The fixed step ties frames to game time whatever the speed of the machine: frame 150 is
    // about 2.5 seconds in and frame 330 about 5.5.
    const auto r = wintest::runUnderXvfb(
        {GS_BINARY, "--data-dir", (dir.path() / "data").string(), "--fresh", "--seed", "1", "--autoplay",
         "--fixed-dt", "0.0166667", "--screenshot", png.string(), "--screenshot-frames", "150,330"},
        {"SDL_AUDIODRIVER=dummy"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    int worldTexts = 0;
    // With several frames, each picture's name gets its frame number padded to six digits before
    // the extension.
    for (const char* name : {"play-000150.png", "play-000330.png"}) {
        std::ifstream in((dir.path() / name).string() + ".ui.json");
        ASSERT_TRUE(in) << name << "\n" << r.output;
        const auto sidecar = nlohmann::json::parse(in);
        int panels = 0;
        bool hud = false;
        for (const auto& region : sidecar["regions"]) {
            const std::string regionName = region["name"];
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (regionName.rfind("panel:", 0) == 0) ++panels;
            // Only regions flagged this way are held against the signs. Panels are counted before
            // this line, so an unflagged panel still counts.
            if (!region["keepsWorldTextOut"]) continue;
            hud = true;
            // Here y runs downwards, so the lower edge is top plus height. A sign whose own top is
            // at or past that edge is wholly below the band.
            const float top = region["y"], bottom = top + region["height"].get<float>();
            for (const auto& t : sidecar["texts"]) {
                if (t["source"] != "world") continue;
                ++worldTexts;
                EXPECT_GE(t["y"].get<float>(), bottom)
                    << name << ": " << t.dump() << " under " << region.dump();
            }
        }
        // Checked for each picture, because without a flagged region the loop over the signs does
        // not run and would prove nothing.
        EXPECT_TRUE(hud) << name << ": the HUD's band is listed\n" << sidecar.dump(2);
        EXPECT_LE(panels, 1) << sidecar.dump(2);
    }
    // Counted over both pictures. With no sign at all the position check would pass without having
    // compared anything, so at least one has to be seen.
    EXPECT_GT(worldTexts, 0) << "signs in view";
}

// The display variables are taken out of the program's environment, and SDL_VIDEODRIVER with them,
// so that a driver chosen outside cannot open a window after all. The message must also name
// --headless as the way to run without one.
TEST(GameWindow, WithoutADisplaySaysSoAndFails) {
    const auto r = test::runProgram({GS_BINARY, "--frames", "1"}, {"SDL_AUDIODRIVER=dummy"},
                                    {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("no display available"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
}

TEST(GameWindow, WindowOptionsAreCheckedBeforeAnythingOpens) {
    // The message is a piece of text the output must contain, mostly the option at fault. The rows
    // cover malformed sizes (no height, zero, negative, not a number), window options combined
    // with --headless, frame options without --screenshot, a frame of 0, a range that runs
    // backwards (5-2), and both frame options together.
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--windowed", "540"}, "--windowed"},
        {{"--windowed", "0x960"}, "--windowed"},
        {{"--windowed", "540x-9"}, "--windowed"},
        {{"--windowed", "wide"}, "WIDTHxHEIGHT"},
        {{"--headless", "--screenshot", "a.png"}, "--headless"},
        {{"--headless", "--windowed", "540x960"}, "--headless"},
        {{"--screenshot-frame", "5"}, "--screenshot"},
        {{"--screenshot", "a.png", "--screenshot-frame", "0"}, "--screenshot-frame"},
        {{"--screenshot", "a.png", "--screenshot-frames", "5-2"}, "--screenshot-frames"},
        {{"--screenshot", "a.png", "--screenshot-frames", "1", "--screenshot-frame", "2"},
         "--screenshot-frame"},
        {{"--screenshot-frames", "5"}, "--screenshot"},
    };
    for (const Case& c : cases) {
        // No display on purpose: a rejected option must be reported before any window is tried.
        const auto r = test::runProgram(
            [&] {
                // The program comes first, followed by the row's own options; the list is built in
                // place because runProgram takes one complete command line.
                std::vector<std::string> argv{GS_BINARY};
                argv.insert(argv.end(), c.args.begin(), c.args.end());
                return argv;
            }(),
            {}, {"DISPLAY", "WAYLAND_DISPLAY"});
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_NE(r.exitCode, 0) << joined << "\n" << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << joined << "\n" << r.output;
        // A missing display also gives a non-zero exit, so the code alone would not show which
        // check failed. With no display to find, the absence of this text shows that the option
        // was turned down first.
        EXPECT_EQ(r.output.find("no display"), std::string::npos) << joined << "\n" << r.output;
    }
}

}  // namespace
