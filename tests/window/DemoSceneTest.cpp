// The SDL backend drawing a known scene in-process: lit colours land where the camera puts
// them, blob shadows darken the ground, anti-aliasing is on, and the texts in the screenshot's
// list are really on screen. Runs itself again under xvfb-run, so it needs no display of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/sdl/SdlBackend.h"
#include "support/TestEngine.h"
#include "window/DemoScene.h"
#include "window/WindowTestSupport.h"

using namespace eng;

namespace {

// Channels stay on the 0 to 255 scale of the PNG, so margins such as 60 in the checks are steps of
// 255.
struct Rgb {
    float r = 0, g = 0, b = 0;
    // The usual weights for brightness, in which green counts most; they add up to 1, so the
    // result is on the same 0 to 255 scale.
    float luma() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
};

// Mean colour of a 5 × 5 patch around a world point as the camera sees it.
Rgb sample(const wintest::Image& img, const Camera& cam, const Vec3& world) {
    const Vec3 s = cam.worldToScreenPoint(world);
    // Screen y grows upwards and image rows downwards, so in a 960-pixel picture y 0 becomes row
    // 959. This needs a picture of the same size as the camera's screen.
    const int cx = static_cast<int>(s.x), cy = img.height - 1 - static_cast<int>(s.y);
    Rgb out;
    int n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
        for (int x = cx - 2; x <= cx + 2; ++x) {
            // Pixels outside the picture are skipped and not counted, so a patch at the edge is
            // the mean of what remains.
            if (x < 0 || y < 0 || x >= img.width || y >= img.height) continue;
            const std::uint8_t* p = img.at(x, y);
            out.r += p[0], out.g += p[1], out.b += p[2];
            ++n;
        }
    // A patch wholly outside has n at 0 and stays black, which avoids a division by zero.
    if (n) out.r /= static_cast<float>(n), out.g /= static_cast<float>(n), out.b /= static_cast<float>(n);
    return out;
}

TEST(DemoScene, DrawsLitShapesShadowsTextAndOverlay) {
    // The outer run only starts this program again under Xvfb and judges the outcome; the drawing
    // below happens in the child. The variable passed to the child tells the two apart, without
    // which each run would start another.
    if (!wintest::inXvfbChild()) {
        WINTEST_REQUIRE_XVFB();
        const auto r = wintest::runUnderXvfb({wintest::selfPath(), "--gtest_filter=DemoScene.*"},
                                             {"GS_WINDOW_TEST_CHILD=1", "SDL_AUDIODRIVER=dummy"});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        // Exit code 0 alone is not enough, since a filter that matches nothing or a skipped test
        // also ends with 0. The OK line proves that the child really ran and passed.
        EXPECT_NE(r.output.find("[       OK ] DemoScene.DrawsLitShapesShadowsTextAndOverlay"),
                  std::string::npos)
            << r.output;
        return;
    }

    test::TempDir dir;
    SdlBackendOptions options;
    options.title = "Demo";
    options.screenshotFile = (dir.path() / "demo.png").string();
    options.screenshotFrame = 20;
    auto opened = SdlBackend::open(options);
    ASSERT_TRUE(opened.backend) << opened.reason;
    // Taken before the backend is moved into the engine, which then owns it; the pointer must not
    // be used after the inner block ends.
    SdlBackend* window = opened.backend.get();
    // Declared outside the engine's block because the scene callback fills it by reference and so
    // needs it to outlive the engine.
    wintest::DemoScene scene;
    {
        Engine engine(std::move(opened.backend), EngineOptions{dir.path() / "app"});
        engine.scenes().addScene("Demo", [&scene] { scene = wintest::buildDemoScene(); });
        engine.start(0);
        // The picture is due at frame 20; the cap of 100 ends the loop even if the engine does not
        // ask to quit.
        for (int i = 0; i < 100 && !engine.quitRequested(); ++i)
            engine.step(1.0 / 60.0);
        ASSERT_EQ(window->screenshotState(), SdlBackend::ScreenshotState::Written);
        EXPECT_GE(window->msaaSamples(), 2) << "drawn without anti-aliasing";
        const RenderStats& stats = window->lastFrame().scene.stats;
        EXPECT_EQ(stats.blobShadows, 2);
        EXPECT_GT(stats.billboards, 0);

        const wintest::Image img = wintest::loadPng(options.screenshotFile);
        ASSERT_TRUE(img.valid());
        EXPECT_EQ(img.width, 540);
        EXPECT_EQ(img.height, 960);
        // Optional: the variable names an existing directory that receives a copy of the picture.
        // copy_file throws if it cannot write there.
        if (const char* keep = std::getenv("GS_KEEP_SCREENSHOTS"))
            std::filesystem::copy_file(options.screenshotFile, std::filesystem::path(keep) / "demo.png",
                                       std::filesystem::copy_options::overwrite_existing);

        const Camera& cam = *scene.camera;
        // Shifted up and towards the camera from the ball's centre, so the patch lies on the lit
        // side in view.
        const Rgb ball = sample(img, cam, scene.redBall->transform().position() + Vec3(0, 0.3f, -0.3f));
        EXPECT_GT(ball.r, ball.g + 60) << ball.r << " " << ball.g << " " << ball.b;
        EXPECT_GT(ball.r, ball.b + 60);
        const Rgb grass = sample(img, cam, scene.groundProbe);
        EXPECT_GT(grass.g, grass.r + 20) << grass.r << " " << grass.g << " " << grass.b;
        EXPECT_GT(grass.g, grass.b + 20);

        // The character's blob shadow just in front of its feet is darker than open ground.
        const Vec3 feet = scene.character->transform().position() * Vec3(1, 0, 1);
        // 0.42 in front lies beyond the capsule's radius of 0.35 but within the shadow's 0.5. The
        // comparison point has the same depth and is 1.2 to the left, so the shadow is what
        // differs.
        const Rgb shade = sample(img, cam, feet + Vec3(0, 0, -0.42f));
        const Rgb open = sample(img, cam, feet + Vec3(-1.2f, 0, -0.42f));
        EXPECT_LT(shade.luma(), open.luma() - 8.0f) << shade.luma() << " vs " << open.luma();

        std::ifstream in(options.screenshotFile + ".ui.json");
        ASSERT_TRUE(in);
        const auto sidecar = nlohmann::json::parse(in);
        // Returns the first entry with exactly this text, as a pointer into sidecar, or null when
        // there is none.
        auto find = [&](const std::string& text) -> const nlohmann::json* {
            for (const auto& t : sidecar["texts"])
                if (t["text"] == text) return &t;
            return nullptr;
        };
        struct Expect {
            const char* text;
            const char* source;
        } expected[] = {
            {"Goblin Demo", "canvas"}, {"Play", "canvas"}, {"Box", "world"}, {"overlay 60 fps", "gui"}};
        for (const Expect& e : expected) {
            const nlohmann::json* t = find(e.text);
            ASSERT_NE(t, nullptr) << e.text << " missing from\n" << sidecar.dump(2);
            EXPECT_EQ((*t)["source"], e.source) << e.text;
            // A listed text could still be covered or missing from the picture, so the pixels in
            // its listed box are checked as well.
            const float share =
                wintest::contrastShare(img, (*t)["x"], (*t)["y"], (*t)["width"], (*t)["height"]);
            EXPECT_GT(share, 0.08f) << e.text << " is not visible where the list says";
        }
        // The title sits at the top of a portrait screen, the button caption near the bottom.
        EXPECT_LT((*find("Goblin Demo"))["y"].get<float>(), 150.0f);
        EXPECT_GT((*find("Play"))["y"].get<float>(), 750.0f);
    }
}

}  // namespace
