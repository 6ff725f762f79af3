// What one frame of the game costs, as ratios that hold from one machine to the next. The scene
// is the largest level (5) with both armies spawned and the 1600-goblin pool full, the player
// tapping the start panel and then walking into the first army and hitting it (the joystick
// held forward, through the same path as real input). Every figure comes out of one run of
// this binary:
//
//   BM_Level5Frame             the frame with its draw lists built (what a window's frame costs
//                              before GL), split into its phases, each phase's share, the whole
//                              frame over Bullet's own step, heap allocations per frame, draw
//                              statistics
//   BM_Level5Headless          the frame as --headless runs it (nothing built for drawing):
//                              game seconds per wall second, frame over Bullet's step (and
//                              over its step and scene queries together), allocations
//   BM_Level5IdleFrame         a steady frame before the round starts: allocations per frame
//   BM_PoolFullOverEmpty       the same fight with the pool full and with it emptied: the cost
//                              must not grow with what waits in the pool
//   BM_StartUpToFirstInteractiveFrame
//                              engine made, scenes built, the pool's first goblins built, up
//                              to the end of the first frame in which the start panel takes a
//                              tap (run first); wall and this thread's CPU time; then the
//                              frames that fill the pool, and the dearest of them
//   BM_FightDrawn              what the fight view draws on levels 5 and 1 (triangles)
//   BM_Level5Windowed          the same game in a 540 x 960 window (needs a display): the drawn
//                              frame's allocations standing and fighting, frames per second
//
// The app folders lie on a RAM file system when there is one (bench/support/GameBench.h):
// saving's share of the frame is its own figure (autoplay_bench tmpfs:0).
//
// Heap allocations are counted by replacing the global operator new in this binary only
// (bench/support/AllocationCounter.h; GS_BENCH_TRACE_ALLOCS=N prints the first N call stacks).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <new>
#include <string>

#include "content/Scenes.h"
#include "content/Templates.h"
#include "formations/Generator.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/StaticReset.h"
#include "platform/frame/FrameStats.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/World.h"
#include "platform/storage/Prefs.h"
#include "platform/time/Time.h"
#if GS_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#endif
#include "support/AllocationCounter.h"
#include "support/GameBench.h"

// ---- the scene ----------------------------------------------------------------------------
namespace {

using bench::g_allocations;
using bench::g_measuring;
using bench::reportPhases;
using bench::TempFolder;
using bench::threadCpuMs;
using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kLevel = 5;
constexpr int kWarmFrames = 120;  // pool warmed, both armies spawned and settled
constexpr int kWalkFrames = 240;  // from the tap to the first army: the fight has begun
constexpr int kFightFrames = 1800;

struct Level5 {
    TempFolder folder{bench::appFolderBase()};
    std::unique_ptr<eng::Engine> engine;
    eng::HeadlessBackend* backend = nullptr;  // null when a window draws

    // Builds the game as main() does, on a level (the largest by default), and warms it up.
    explicit Level5(bool drawEveryFrame = false, int level = kLevel) {
        auto b = std::make_unique<eng::HeadlessBackend>();
        backend = b.get();
        backend->setDrawEveryFrame(drawEveryFrame);
        make(std::move(b), level);
    }
    // The same in a window (a real GL context).
    explicit Level5(std::unique_ptr<eng::Backend> window) { make(std::move(window), kLevel); }
    void make(std::unique_ptr<eng::Backend> b, int level) {
        eng::Log::setConsoleLevel(eng::LogLevel::Warning);
        eng::StaticReset::resetAll();
        eng::Random::seed(7);  // every run plays out the same
        engine = std::make_unique<eng::Engine>(std::move(b), eng::EngineOptions{folder.path()});
        content::registerScenes(engine->scenes(), content::GameOptions{});
        eng::Prefs::setInt("Level", level);
        engine->start(0);
        step(kWarmFrames);
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i)
            engine->step(kDt);
    }
    // Taps the start panel, holds the joystick forward and walks into the first army.
    void startFight() {
        const eng::Vec2 middle = engine->backend().screenSize() * 0.5f;
        eng::InputSystem::get().push(eng::InputEvent::pointerDown(middle));
        step(1);
        eng::InputSystem::get().push(eng::InputEvent::pointerUp(middle));
        step(1);
        eng::InputSystem::get().setJoystickOverride(eng::Vec2(0.0f, 1.0f));
        step(kWalkFrames);
    }
    // Destroys every instance waiting in the pool (its holder and all below it).
    void emptyPool() {
        for (auto& o : engine->world().objects())
            if (o->name() == "[Pool]" && !o->transform().parent()) eng::destroy(o.get());
        step(1);
    }
    eng::FrameStats drawStats() {
        backend->requestFrame();
        step(1);
        return eng::FrameStats::count(backend->lastFrame());
    }
};

// The measured loop shared by the fight benchmarks: frames, allocations, Bullet's own time.
struct FightTotals {
    double wallMs = 0.0;
    double cpuMs = 0.0;  // this thread's CPU time: what a busy machine does not inflate
    double bulletMs = 0.0;
    double queryMs = 0.0;  // Bullet's scene queries (the controller's sweeps), outside its step
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
};

FightTotals fight(benchmark::State& state, Level5& level) {
    eng::PhysicsWorld& physics = eng::PhysicsWorld::current();
    level.engine->profile().resetTotals();
    const double bullet0 = physics.stats().bulletMs;
    const double query0 = physics.stats().queryMs;
    const std::uint64_t alloc0 = g_allocations.load();
    const auto t0 = Clock::now();
    const double cpu0 = threadCpuMs();
    g_measuring = true;
    for (auto _ : state)
        level.engine->step(kDt);
    g_measuring = false;
    FightTotals t;
    t.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    t.cpuMs = threadCpuMs() - cpu0;
    t.allocations = g_allocations.load() - alloc0;
    t.bulletMs = physics.stats().bulletMs - bullet0;
    t.queryMs = physics.stats().queryMs - query0;
    t.frames = static_cast<std::int64_t>(state.iterations());
    return t;
}

void reportFight(benchmark::State& state, Level5& level, const FightTotals& t) {
    const double frames = static_cast<double>(t.frames > 0 ? t.frames : 1);
    reportPhases(state, level.engine->profile());
    state.counters["bullet ms"] = t.bulletMs / frames;
    state.counters["frame/bullet"] = t.bulletMs > 0.0 ? t.wallMs / t.bulletMs : 0.0;
    // Beside the goal's ratio: Bullet's queries are Bullet's work too, outside its step.
    state.counters["query ms"] = t.queryMs / frames;
    state.counters["frame/(bullet+query)"] =
        t.bulletMs + t.queryMs > 0.0 ? t.wallMs / (t.bulletMs + t.queryMs) : 0.0;
    state.counters["cpu frame/bullet"] = t.bulletMs > 0.0 ? t.cpuMs / t.bulletMs : 0.0;
    state.counters["allocs/frame"] = static_cast<double>(t.allocations) / frames;
    state.counters["game s/wall s"] = t.wallMs > 0.0 ? frames * kDt * 1000.0 / t.wallMs : 0.0;
    state.counters["game s/cpu s"] = t.cpuMs > 0.0 ? frames * kDt * 1000.0 / t.cpuMs : 0.0;
    state.counters["objects"] = static_cast<double>(level.engine->world().objectCount());
    state.counters["pooled"] = static_cast<double>(eng::ObjectPool::current().idleInstances());
    state.counters["update list"] = static_cast<double>(level.engine->world().updateListSize());
    std::size_t components = 0;
    level.engine->world().forEachComponent([&](eng::Component&) { ++components; });
    state.counters["components"] = static_cast<double>(components);
    state.counters["renderers"] = static_cast<double>(eng::MeshRenderer::enabledRenderers().size());
    state.counters["colliders"] = eng::PhysicsWorld::current().stats().colliders;
    state.counters["bodies"] = eng::PhysicsWorld::current().stats().bodies;
    state.counters["contacts"] = eng::PhysicsWorld::current().stats().contactPairs;
    const eng::FrameStats draw = level.drawStats();
    state.counters["drawCalls"] = draw.drawCalls;
    state.counters["uiDrawCalls"] = draw.uiDrawCalls;
    state.counters["instances"] = draw.instances;
    state.counters["triangles"] = static_cast<double>(draw.triangles);
}

// As main() starts the game: the engine, the build list, the first scene, then frames until
// the first frame of "All Levels" has run its starts (the start panel is up and takes a tap).
// Registered first, so its first run pays what a fresh process pays (meshes, sprites, sounds
// and animation controllers are made once per process): "cold ms"; the others: "warm ms".
// After the first interactive frame the pool goes on filling, a few goblins a frame: how many
// frames until it holds them all, and the most CPU time one of those frames took.
std::size_t goblinsPooled() {
    const auto& pool = eng::ObjectPool::current();
    return pool.idle(content::goblinPrefab()) + pool.inUse(content::goblinPrefab());
}

void reportPoolTopUp(benchmark::State& state, eng::Engine& engine) {
    state.counters["pooled at first frame"] = static_cast<double>(goblinsPooled());
    double worst = 0.0;
    int frames = 0;
    const auto full = static_cast<std::size_t>(game::Generator::kCount);
    for (; goblinsPooled() < full && frames < 600; ++frames) {
        const double cpu0 = threadCpuMs();
        engine.step(kDt);
        worst = std::max(worst, threadCpuMs() - cpu0);
    }
    state.counters["frames to fill pool"] = frames;
    state.counters["fill frame max cpu ms"] = worst;
}

void BM_StartUpToFirstInteractiveFrame(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Warning);
    double cold = -1.0, warm = 0.0, coldCpu = 0.0;
    int warmRuns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        eng::StaticReset::resetAll();
        TempFolder folder{bench::appFolderBase()};
        state.ResumeTiming();
        const auto t0 = Clock::now();
        const double cpu0 = threadCpuMs();
        auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::HeadlessBackend>(),
                                                    eng::EngineOptions{folder.path()});
        content::registerScenes(engine->scenes(), content::GameOptions{});
        eng::Prefs::setInt("Level", kLevel);
        engine->start(0);
        int frames = 0;
        while (engine->scenes().activeName() != "All Levels" && frames < 10) {
            engine->step(kDt);
            ++frames;
        }
        engine->step(kDt);  // the scene's starts: the pool warm-up, the armies' setup
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(seconds);
        if (cold < 0.0) {
            cold = seconds * 1000.0;
            coldCpu = threadCpuMs() - cpu0;
            reportPoolTopUp(state, *engine);
        } else {
            warm += seconds * 1000.0;
            ++warmRuns;
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["cold ms"] = cold;
    state.counters["cold cpu ms"] = coldCpu;
    state.counters["warm ms"] = warmRuns > 0 ? warm / warmRuns : 0.0;
}
BENCHMARK(BM_StartUpToFirstInteractiveFrame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Level5Frame(benchmark::State& state) {
    Level5 level(/*drawEveryFrame=*/true);
    level.startFight();
    const FightTotals t = fight(state, level);
    reportFight(state, level, t);
}
BENCHMARK(BM_Level5Frame)->Iterations(kFightFrames)->Unit(benchmark::kMicrosecond);

void BM_Level5Headless(benchmark::State& state) {
    Level5 level;
    level.startFight();
    const FightTotals t = fight(state, level);
    reportFight(state, level, t);
}
BENCHMARK(BM_Level5Headless)->Iterations(kFightFrames)->Unit(benchmark::kMicrosecond);

// How the fight's cost moves as it goes on: frame and Bullet time per frame in windows of 5 s
// of game time, from the first contact with the army on (squashed goblins pile up).
void BM_Level5FightTimeline(benchmark::State& state) {
    for (auto _ : state) {
        Level5 level;
        level.startFight();
        eng::PhysicsWorld& physics = eng::PhysicsWorld::current();
        for (int w = 0; w < 6; ++w) {
            const double bullet0 = physics.stats().bulletMs;
            const auto t0 = Clock::now();
            level.step(300);
            const double wall = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            const std::string at = std::to_string(w * 5) + "-" + std::to_string(w * 5 + 5) + "s";
            state.counters["frame ms " + at] = wall / 300.0;
            state.counters["bullet ms " + at] = (physics.stats().bulletMs - bullet0) / 300.0;
            state.counters["contacts " + at] = physics.stats().contactPairs;
        }
    }
}
BENCHMARK(BM_Level5FightTimeline)->Iterations(1)->Unit(benchmark::kMillisecond);

// Steady frames: allocations per frame (0 expected) and the cost.
void steadyFrames(benchmark::State& state, Level5& level) {
    const std::uint64_t alloc0 = g_allocations.load();
    g_measuring = true;
    for (auto _ : state)
        level.engine->step(kDt);
    g_measuring = false;
    state.counters["allocs/frame"] =
        static_cast<double>(g_allocations.load() - alloc0) / static_cast<double>(state.iterations());
}

// Before the tap: everything spawned and standing, nothing happening but the idle animations;
// with its draw lists built (drawn:1) or as --headless runs (drawn:0).
void BM_Level5IdleFrame(benchmark::State& state) {
    Level5 level(state.range(0) != 0);
    level.step(60);
    steadyFrames(state, level);
}
BENCHMARK(BM_Level5IdleFrame)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

// After the tap, walking up to the first army (before any goblin is reached).
void BM_Level5WalkFrame(benchmark::State& state) {
    Level5 level(state.range(0) != 0);
    level.backend->pointerDown(eng::Vec2(540, 960));
    level.step(1);
    level.backend->pointerUp(eng::Vec2(540, 960));
    level.step(1);
    eng::InputSystem::get().setJoystickOverride(eng::Vec2(0.0f, 1.0f));
    level.step(30);
    steadyFrames(state, level);
}
BENCHMARK(BM_Level5WalkFrame)
    ->ArgName("drawn")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(120)
    ->Unit(benchmark::kMicrosecond);

// The same fight twice, with the pool full and with it emptied before the fight: the
// ratio of the two frame costs (1.0: what waits in the pool costs nothing).
double fightMs(bool emptyPool, int frames) {
    Level5 level;
    if (emptyPool) level.emptyPool();
    level.startFight();
    const auto t0 = Clock::now();
    level.step(frames);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / frames;
}

void BM_PoolFullOverEmpty(benchmark::State& state) {
    // The best of a few runs each, taken in turns, so a busy machine weighs on both alike.
    double full = 1e30, empty = 1e30;
    for (auto _ : state) {
        full = std::min(full, fightMs(false, kFightFrames));
        empty = std::min(empty, fightMs(true, kFightFrames));
    }
    state.counters["full ms"] = full;
    state.counters["empty ms"] = empty;
    state.counters["full/empty"] = empty > 0.0 ? full / empty : 0.0;
}
BENCHMARK(BM_PoolFullOverEmpty)->Iterations(3)->Unit(benchmark::kMillisecond);

// What the fight view draws on the largest level and the first one (the reference screen,
// 1080 x 1920): at the army (6 s after the walk began, the whole army in front) and after the
// fight's 30 s (squashed goblins lying about, bodies on the stack).
void BM_FightDrawn(benchmark::State& state) {
    for (auto _ : state) {
        Level5 level(false, static_cast<int>(state.range(0)));
        level.startFight();
        level.step(360 - kWalkFrames);
        const eng::FrameStats atArmy = level.drawStats();
        level.step(kFightFrames);
        const eng::FrameStats later = level.drawStats();
        state.counters["triangles at army"] = static_cast<double>(atArmy.triangles);
        state.counters["instances at army"] = atArmy.instances;
        state.counters["drawCalls at army"] = atArmy.drawCalls;
        state.counters["triangles"] = static_cast<double>(later.triangles);
        state.counters["instances"] = later.instances;
        state.counters["drawCalls"] = later.drawCalls;
    }
}
BENCHMARK(BM_FightDrawn)->ArgName("level")->Arg(5)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

#if GS_HAVE_SDL
// The game in a window of phone size (540 x 960) under whatever display is there (Xvfb and
// Mesa's llvmpipe on CI: software rendering): heap allocations of a drawn frame standing still
// before the tap ("idle"), then frames per wall second and allocations in the fight. Skipped
// without a display. bench/windowed-fps.sh compares builds on the game itself.
void BM_Level5Windowed(benchmark::State& state) {
    eng::SdlBackendOptions o;
    o.title = "frame bench";
    o.fitToDisplay = false;
    if (const char* m = std::getenv("GS_BENCH_MSAA")) o.msaaSamples = std::atoi(m);
    auto opened = eng::SdlBackend::open(o);
    if (!opened.backend) {
        state.SkipWithError(("no display: " + opened.reason).c_str());
        return;
    }
    for (auto _ : state) {
        Level5 level(std::move(opened.backend));
        auto* window = static_cast<eng::SdlBackend*>(&level.engine->backend());
        eng::Time::setVSyncCount(0);
        eng::Time::setTargetFrameRate(-1);
        level.step(30);
        const std::uint64_t idle0 = g_allocations.load();
        const auto i0 = Clock::now();
        level.step(120);
        state.counters["idle frames/s"] = 120.0 / std::chrono::duration<double>(Clock::now() - i0).count();
        state.counters["idle allocs/frame"] = static_cast<double>(g_allocations.load() - idle0) / 120.0;
        level.startFight();
        const std::uint64_t fight0 = g_allocations.load();
        const auto t0 = Clock::now();
        double gl = 0.0, swap = 0.0;
        constexpr int kFrames = 300;
        for (int i = 0; i < kFrames; ++i) {
            level.step(1);
            gl += window->lastTimings().drawMs;
            swap += window->lastTimings().presentMs;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
        state.counters["fight frames/s"] = kFrames / wall;
        state.counters["fight allocs/frame"] = static_cast<double>(g_allocations.load() - fight0) / kFrames;
        state.counters["gl ms"] = gl / kFrames;
        state.counters["swap ms"] = swap / kFrames;
    }
}
BENCHMARK(BM_Level5Windowed)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
#endif

}  // namespace

BENCHMARK_MAIN();
