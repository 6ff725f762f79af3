// What the game costs while the autopilot plays it, as `--headless --autoplay --fresh --seed 1
// --seconds 600` runs it: the frame that CI and every long run pay. One run of 600 s of game
// time from a fresh app folder (the five levels and the start of the next round):
//
//   game s/cpu s, game s/wall s   game time over this thread's CPU time and over wall time
//   frame/bullet, cpu frame/bullet
//                                 the whole frame over Bullet's own step (wall; CPU over wall)
//   autopilot %                   the autopilot's share of the frame (its look, plan and act)
//   allocs/frame L1, L5           heap allocations per frame while level 1 (and 5) is played,
//                                 the start-up's frames left out; "alloc frames %" the share of
//                                 those frames that allocate at all
//   level N s                     when each level was finished, in game time (the game's results)
//
// The app folder lies on a RAM file system (/dev/shm) when the machine has one (tmpfs:1), so
// the saves' syncs cost what a fast disk's would; tmpfs:0 runs it on the temporary folder's
// disk, the difference is what the saves cost (their writes are in the "end of frame" phase).
//
// GS_BENCH_TRACE_ALLOCS=N prints the call stacks of the first N allocations of the measured
// frames; with GS_BENCH_TRACE_LEVEL=L, of level L's frames only.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bot/Autopilot.h"
#include "content/Scenes.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/StaticReset.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/AllocationCounter.h"
#include "support/GameBench.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kDt = 1.0 / 60.0;
constexpr int kFrames = 36000;      // 600 s of game time
constexpr int kStartUpFrames = 60;  // the scenes built, the pool warmed
constexpr std::uint64_t kSeed = 1;

// Brackets the autopilot's own step: modules run in the order they were added, so one added
// before it and one after it see its time between their two input steps.
struct Stopwatch {
    Clock::time_point started;
    double ms = 0.0;
};
class StopwatchStart final : public eng::EngineModule {
public:
    explicit StopwatchStart(Stopwatch& w) : w_(w) {}
    void onInput() override { w_.started = Clock::now(); }

private:
    Stopwatch& w_;
};
class StopwatchStop final : public eng::EngineModule {
public:
    explicit StopwatchStop(Stopwatch& w) : w_(w) {}
    void onInput() override {
        w_.ms += std::chrono::duration<double, std::milli>(Clock::now() - w_.started).count();
    }

private:
    Stopwatch& w_;
};

// Allocations of the frames played while one level was up.
struct LevelAllocations {
    std::uint64_t allocations = 0;
    std::int64_t frames = 0;
    std::int64_t allocatingFrames = 0;
    void add(std::uint64_t n) {
        allocations += n;
        ++frames;
        if (n > 0) ++allocatingFrames;
    }
    double perFrame() const { return frames > 0 ? static_cast<double>(allocations) / frames : 0.0; }
    double allocatingShare() const {
        return frames > 0 ? 100.0 * static_cast<double>(allocatingFrames) / frames : 0.0;
    }
};

void BM_AutopilotPlay(benchmark::State& state) {
    const bool tmpfs = state.range(0) != 0;
    for (auto _ : state) {
        eng::Log::setConsoleLevel(eng::LogLevel::Warning);
        eng::StaticReset::resetAll();
        bench::TempFolder folder(tmpfs ? bench::appFolderBase() : std::filesystem::path());
        eng::Random::seed(kSeed);
        Stopwatch watch;
        const double cpu0 = bench::threadCpuMs();
        const auto t0 = Clock::now();
        eng::Engine engine(std::make_unique<eng::HeadlessBackend>(), eng::EngineOptions{folder.path()});
        engine.addModule(std::make_unique<StopwatchStart>(watch));
        auto owned = std::make_unique<bot::Autopilot>();
        const bot::Autopilot* pilot = owned.get();
        engine.addModule(std::move(owned));
        engine.addModule(std::make_unique<StopwatchStop>(watch));
        content::registerScenes(engine.scenes(), content::GameOptions{});
        engine.start(0);
        double bullet0 = 0.0, autopilot0 = 0.0;
        LevelAllocations level1, level5, all;
        // GS_BENCH_TRACE_LEVEL=N: the traced allocations (GS_BENCH_TRACE_ALLOCS) are level N's only.
        const char* traceEnv = std::getenv("GS_BENCH_TRACE_LEVEL");
        const std::size_t traceLevel =
            traceEnv ? static_cast<std::size_t>(std::max(0, std::atoi(traceEnv))) : 0;
        for (int f = 0; f < kFrames; ++f) {
            if (f == kStartUpFrames) {
                bench::g_measuring = true;
                engine.profile().resetTotals();
                bullet0 = eng::PhysicsWorld::current().stats().bulletMs;
                autopilot0 = watch.ms;
            }
            const std::size_t finished = pilot->levelTimes().size();
            if (f >= kStartUpFrames) bench::g_measuring = traceLevel == 0 || finished + 1 == traceLevel;
            const std::uint64_t before = bench::g_allocations.load();
            engine.step(kDt);
            if (f < kStartUpFrames) continue;
            const std::uint64_t n = bench::g_allocations.load() - before;
            all.add(n);
            if (finished == 0) level1.add(n);
            if (finished == 4) level5.add(n);
        }
        bench::g_measuring = false;
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        const double cpuMs = bench::threadCpuMs() - cpu0;
        const double bulletMs = eng::PhysicsWorld::current().stats().bulletMs - bullet0;
        const double frameMs = engine.profile().totalFrameMs();
        bench::reportPhases(state, engine.profile());
        state.counters["game s/cpu s"] = kFrames * kDt * 1000.0 / cpuMs;
        state.counters["game s/wall s"] = kFrames * kDt * 1000.0 / wallMs;
        state.counters["frame us"] = 1000.0 * frameMs / static_cast<double>(engine.profile().totalFrames());
        state.counters["frame/bullet"] = bulletMs > 0.0 ? frameMs / bulletMs : 0.0;
        state.counters["cpu frame/bullet"] = bulletMs > 0.0 ? frameMs / bulletMs * (cpuMs / wallMs) : 0.0;
        state.counters["autopilot %"] = frameMs > 0.0 ? 100.0 * (watch.ms - autopilot0) / frameMs : 0.0;
        state.counters["allocs/frame"] = all.perFrame();
        state.counters["allocs/frame L1"] = level1.perFrame();
        state.counters["allocs/frame L5"] = level5.perFrame();
        state.counters["alloc frames % L1"] = level1.allocatingShare();
        state.counters["alloc frames % L5"] = level5.allocatingShare();
        const auto& times = pilot->levelTimes();
        for (std::size_t i = 0; i < times.size() && i < 5; ++i)
            state.counters["level " + std::to_string(i + 1) + " s"] = times[i];
        engine.shutdown();
    }
}
BENCHMARK(BM_AutopilotPlay)->ArgName("tmpfs")->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
