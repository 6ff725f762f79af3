// CPU cost of building one frame's draw lists headless: the work the renderer does on the main
// thread before any GL call. 2000 renderers is about a busy scene (crowds of characters, props
// and scenery).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiScene.h"
#if GS_HAVE_SDL
#include "platform/render/Light.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProceduralSprites.h"
#endif

using namespace eng;

namespace {

// movers and homes run in parallel: homes[i] is where movers[i] was first placed. The moving
// benchmarks set each position from its home, so the sway doesn't add up over the frames.
struct Scene {
    std::unique_ptr<Engine> engine;
    std::vector<Transform*> movers;
    std::vector<Vec3> homes;

    // Without a backend the scene runs headless; the windowed benchmarks hand theirs over here.
    // materials must be at least 1 when renderers is above 0, because the material is picked by a
    // remainder.
    explicit Scene(int renderers, int materials, std::unique_ptr<Backend> backend = nullptr) {
        engine = std::make_unique<Engine>(backend ? std::move(backend) : std::make_unique<HeadlessBackend>());
        auto* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition(Vec3(0, 14, -10));
        cam->transform().lookAt(Vec3(0, 0, 10));
        cam->addComponent<Camera>()->setFieldOfView(50.0f);
        std::vector<MeshPtr> meshes = {MeshBuilder::capsule(0.22f, 0.7f), MeshBuilder::sphere(0.25f),
                                       MeshBuilder::box(Vec3(0.4f, 0.2f, 0.6f)),
                                       MeshBuilder::cylinder(0.1f, 0.3f)};
        std::vector<MaterialPtr> mats;
        // The materials are separate objects even though their name and colour are the same.
        for (int i = 0; i < materials; ++i)
            mats.push_back(Material::create("m", Vec4(1.0f)));
        for (int i = 0; i < renderers; ++i) {
            auto* go = GameObject::create("r");
            // Rows of 50, 0.2 apart in x and 0.6 in z. Renderer 123 is column 23 of row 2, so it
            // stands at x = -0.4, z = 1.2; 2000 renderers fill 40 rows, back to z = 23.4.
            go->transform().setPosition(
                Vec3(static_cast<float>(i % 50) * 0.2f - 5.0f, 0.0f, static_cast<float>(i / 50) * 0.6f));
            auto* r = go->addComponent<MeshRenderer>();
            // Both picks come from the same i, so 4 meshes and 12 materials give 12 different
            // pairs, not 48: i % 12 already settles i % 4. With one material there are 4 pairs.
            r->setMesh(meshes[static_cast<std::size_t>(i) % meshes.size()]);
            r->setMaterial(mats[static_cast<std::size_t>(i) % mats.size()]);
            r->setColor(Vec4(0.5f, 0.2f, 0.8f, 1.0f));
            movers.push_back(&go->transform());
            homes.push_back(go->transform().position());
        }
    }
};

void BM_DrawList2000Static(benchmark::State& state) {
    Scene s(2000, 1);
    RenderScene scene;
    DrawList list;
    // Nothing changes between iterations, and the same list is handed to build each time, so the
    // loop times rebuilding an unchanged scene.
    for (auto _ : state) {
        scene.build(list);
        benchmark::DoNotOptimize(list.stats.drawCalls);
    }
    state.counters["drawCalls"] = list.stats.drawCalls;
    state.counters["instances"] = list.stats.instances;
    state.counters["culled"] = list.stats.culled;
}
BENCHMARK(BM_DrawList2000Static)->Unit(benchmark::kMicrosecond);

// Every renderer moves every frame (armies marching), so every world matrix is rebuilt.
void BM_DrawList2000Moving(benchmark::State& state) {
    Scene s(2000, static_cast<int>(state.range(0)));
    RenderScene scene;
    DrawList list;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.016f;
        // One offset for the whole crowd, on a circle of radius 0.1. At 0.016 a frame a full turn
        // takes about 393 frames. Setting the positions is inside the timed loop, so it counts
        // along with the build.
        Vec3 sway(0.1f * std::sin(t), 0.0f, 0.1f * std::cos(t));
        for (std::size_t i = 0; i < s.movers.size(); ++i)
            s.movers[i]->setPosition(s.homes[i] + sway);
        scene.build(list);
        benchmark::DoNotOptimize(list.stats.drawCalls);
    }
    state.counters["drawCalls"] = list.stats.drawCalls;
    state.counters["instances"] = list.stats.instances;
}
// The argument is the number of materials: 1 gives 4 mesh and material pairs, 12 gives 12, with
// the same 2000 renderers.
BENCHMARK(BM_DrawList2000Moving)->Arg(1)->Arg(12)->Unit(benchmark::kMicrosecond);

// A HUD-sized canvas: 200 images and 100 labels laid out and listed.
void BM_UiDrawList300(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    // Every third element is a label: 2, 5 and so on to 299, which makes 100 labels and 200
    // images.
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::create("e", &canvas->transform());
        auto& rt = RectTransform::of(*go);
        rt.setSizeDelta(Vec2(80, 40));
        // Ten columns 90 apart and 30 rows 50 apart, so elements of 80 by 40 leave gaps of 10. The
        // first sits at (-450, -750), the last at (360, 700).
        rt.setAnchoredPosition(
            Vec2(static_cast<float>(i % 10) * 90.0f - 450.0f, static_cast<float>(i / 10) * 50.0f - 750.0f));
        if (i % 3 == 2)
            go->addComponent<Text>()->setText("120x");
        else
            go->addComponent<Image>();
    }
    UiDrawList list;
    for (auto _ : state) {
        UiScene::build(list);
        benchmark::DoNotOptimize(list.items.size());
    }
}
BENCHMARK(BM_UiDrawList300)->Unit(benchmark::kMicrosecond);

#if GS_HAVE_SDL
// The same frames drawn for real: a 540 × 960 window under whatever display is there (Xvfb
// with Mesa's llvmpipe on CI, so this is software rendering). Each iteration is one whole
// engine frame: draw lists, the GL 3D pass, the UI pass, ImGui and the buffer swap, with
// vsync and pacing off. Time is wall time per frame; CPU is the whole process, the
// rasteriser's threads included.
std::unique_ptr<Backend> openWindow(benchmark::State& state, int msaaSamples = 4) {
    SdlBackendOptions o;
    o.title = "render bench";
    o.msaaSamples = msaaSamples;
    // When no window opens, the run is marked as skipped with the reason and the result is null.
    // Callers must return at once, before they build a Scene: given a null backend, it would
    // quietly run headless.
    auto opened = SdlBackend::open(o);
    if (!opened.backend)
        state.SkipWithError(
            ("no display (" + opened.reason + "); run under xvfb-run -a -s \"-screen 0 1080x1920x24\"")
                .c_str());
    // The move has to be written out: backend is a member of a local, which a return statement
    // doesn't move by itself, and a unique_ptr can't be copied.
    return std::move(opened.backend);
}

// Mean per-frame wall time of the backend's parts, as counters (ms).
struct FrameParts {
    // Sums over all frames added so far; report turns them into means.
    double build = 0.0, draw = 0.0, present = 0.0;
    int frames = 0;
    // Call once after each engine step, as it reads the timings of the last frame only. The cast
    // is unchecked, so the scene must have been built with the window from openWindow, never
    // headless.
    void add(Scene& s) {
        const auto& t = static_cast<SdlBackend&>(s.engine->backend()).lastTimings();
        build += t.buildMs;
        draw += t.drawMs;
        present += t.presentMs;
        ++frames;
    }
    void report(benchmark::State& state) const {
        // Dividing by 1 when no frame was added reports zeros instead of NaN.
        const double n = frames > 0 ? frames : 1;
        state.counters["buildMs"] = build / n;
        state.counters["glMs"] = draw / n;
        state.counters["swapMs"] = present / n;
    }
};

// Both windowed benchmarks call this before their first step; otherwise the frame time could
// include waiting for the display.
void unpaced() {
    Time::setVSyncCount(0);
    Time::setTargetFrameRate(-1);
}

// A sun and a HUD-sized canvas of labels and sliced buttons, as on the game's screens.
void addHud() {
    GameObject::create("Sun")->addComponent<Light>();
    auto* canvas = GameObject::create("Canvas")->addComponent<Canvas>();
    // Three columns at x = -320, 0 and 320, in four rows from y = 800 down to 470. Odd elements
    // become buttons and even ones labels, six of each, alternating like a chessboard.
    for (int i = 0; i < 12; ++i) {
        auto* go = GameObject::create("label", &canvas->transform());
        auto& rt = RectTransform::of(*go);
        rt.setSizeDelta(Vec2(300, 90));
        rt.setAnchoredPosition(
            Vec2(static_cast<float>(i % 3) * 320.0f - 320.0f, 800.0f - static_cast<float>(i / 3) * 110.0f));
        if (i % 2) {
            auto* img = go->addComponent<Image>();
            img->setSprite(ProceduralSprites::builtin("roundedRect"));
            img->setSliced(true);
            go->addComponent<Button>();
        } else {
            go->addComponent<Text>()->setText("Level 12");
        }
    }
}

// Argument (here and below): MSAA samples, 0 = none, to see what anti-aliasing costs a
// software rasteriser.
void BM_WindowedDemo(benchmark::State& state) {
    auto window = openWindow(state, static_cast<int>(state.range(0)));
    if (!window) return;
    // No renderers from Scene here, just the engine and the camera; the ground and characters are
    // added below.
    Scene s(0, 1, std::move(window));
    unpaced();
    auto ground = Material::create("ground", Vec4(0.55f, 0.78f, 0.42f, 1.0f));
    auto* g = GameObject::create("ground");
    g->addComponent<MeshRenderer>()->setMesh(MeshBuilder::plane(Vec2(40.0f)));
    g->getComponent<MeshRenderer>()->setMaterial(ground);
    auto body = Material::create("body", Vec4(0.6f, 0.3f, 0.9f, 1.0f));
    // Six across and four deep, all sharing one material. The capsules are 1 high and centred at
    // 0.5, so they stand on the ground plane at y = 0.
    for (int i = 0; i < 24; ++i) {
        auto* c = GameObject::create("character");
        c->transform().setPosition(
            Vec3(static_cast<float>(i % 6) - 2.5f, 0.5f, static_cast<float>(i / 6) * 1.5f));
        auto* r = c->addComponent<MeshRenderer>();
        r->setMesh(MeshBuilder::capsule(0.3f, 1.0f));
        r->setMaterial(body);
        r->setBlobShadow(true, 0.4f);
    }
    addHud();
    FrameParts parts;
    for (auto _ : state) {
        s.engine->step(1.0 / 60.0);
        parts.add(s);
    }
    parts.report(state);
}
// Real time also decides how many iterations are run. Going by process CPU time instead, the
// rasteriser's threads would add up and end the run early.
BENCHMARK(BM_WindowedDemo)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_Windowed2000(benchmark::State& state) {
    auto window = openWindow(state, static_cast<int>(state.range(0)));
    if (!window) return;
    Scene s(2000, 1, std::move(window));
    unpaced();
    addHud();
    float t = 0.0f;
    FrameParts parts;
    for (auto _ : state) {
        t += 0.016f;
        Vec3 sway(0.1f * std::sin(t), 0.0f, 0.1f * std::cos(t));
        // The same sway as in the headless benchmark, so both move the crowd alike and this one
        // adds the drawing.
        for (std::size_t i = 0; i < s.movers.size(); ++i)
            s.movers[i]->setPosition(s.homes[i] + sway);
        s.engine->step(1.0 / 60.0);
        parts.add(s);
    }
    parts.report(state);
    // A reference into the backend's last frame, so it must be read while s is still alive.
    const DrawList& drawn = static_cast<SdlBackend&>(s.engine->backend()).lastFrame().scene;
    double triangles = 0.0;
    // Three indices make a triangle, and each batch draws its submesh once per instance: 36
    // indices and 500 instances add 12 * 500 = 6000. The sum covers the last frame only.
    for (const DrawBatch& b : drawn.batches)
        triangles += static_cast<double>(b.mesh->subMesh(b.subMesh).indexCount / 3) * b.instanceCount;
    const RenderStats& stats = drawn.stats;
    state.counters["triangles"] = triangles;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["instances"] = stats.instances;
}
BENCHMARK(BM_Windowed2000)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
#endif

}  // namespace

BENCHMARK_MAIN();
