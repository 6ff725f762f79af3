// The game scene at its largest level: the frame time with both armies spawned (and every goblin
// walked onto its point), and what the 1600-goblin pool warm-up costs in all (the scene's start and the
// frames after it).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/Scenes.h"
#include "content/Templates.h"
#include "formations/Generator.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/StaticReset.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/pool/ObjectPool.h"
#include "platform/storage/Prefs.h"

namespace {

constexpr int kLargestLevel = 5;

// Saves go to a folder of the benchmark's own, never to the user's.
const std::filesystem::path& appFolder() {
    static const std::filesystem::path folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("gs-goblins-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return folder;
}

std::unique_ptr<eng::Engine> largestLevel() {
    eng::Log::setConsoleLevel(eng::LogLevel::Warning);
    eng::StaticReset::resetAll();
    auto engine = std::make_unique<eng::Engine>(std::make_unique<eng::HeadlessBackend>(),
                                                eng::EngineOptions{appFolder()});
    content::GameOptions options;
    engine->scenes().addScene("All Levels", [options] { content::buildAllLevels(options); });
    eng::Prefs::setInt("Level", kLargestLevel);
    engine->start(0);
    for (int i = 0; i < 120; ++i)
        engine->step(1.0 / 60.0);  // pool warmed, armies spawned and settled
    return engine;
}

void BM_LargestLevelFrame(benchmark::State& state) {
    auto engine = largestLevel();
    for (auto _ : state)
        engine->step(1.0 / 60.0);
    state.counters["objects"] = static_cast<double>(engine->world().objectCount());
    state.counters["pooled"] = static_cast<double>(eng::ObjectPool::current().totalInstances());
}
BENCHMARK(BM_LargestLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_PoolWarmUp1600(benchmark::State& state) {
    auto engine = largestLevel();
    for (auto _ : state) {
        // A fresh warm-up each time: a new scene's worth of goblins built and returned.
        state.PauseTiming();
        engine.reset();
        eng::StaticReset::resetAll();
        engine = std::make_unique<eng::Engine>(std::make_unique<eng::HeadlessBackend>(),
                                               eng::EngineOptions{appFolder()});
        auto* gen = eng::GameObject::create("Generator")->addComponent<game::Generator>();
        gen->_pf = &content::goblinPrefab();
        state.ResumeTiming();
        // What the scene's start builds, then the frames that top the pool up.
        gen->Generate();
        int frames = 0;
        for (; gen->enabled(); ++frames)
            gen->update();
        state.counters["frames after the start"] = frames;
        state.counters["pooled"] = static_cast<double>(eng::ObjectPool::current().totalInstances());
    }
}
BENCHMARK(BM_PoolWarmUp1600)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(appFolder(), ec);
    return 0;
}
