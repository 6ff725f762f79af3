// What saving costs the game, played the way the autopilot and long runs play it: headless, from
// a fresh folder, 600 s of game time (GS_SAVE_BENCH_SECONDS), once with the disk's real syncs and
// once with every sync a no-op, three times each, alternating. Figures:
//
//   syncs_per_game_s         synced writes (the snapshot slots' data syncs and the folder syncs
//                            when a slot file is made) per second of play, real-sync runs
//   snapshots_per_game_s     save snapshots built and handed to the writer thread
//   save_ms_p50/p99/worst    main-thread time the save store took per frame (building the
//                            snapshot, taking saved files), over every frame of the real-sync runs
//   game_s_per_wall_s_sync   headless speed with real syncs (median of three runs)
//   game_s_per_wall_s_nosync the same with syncs turned off
//   sync_over_nosync         the two speeds' ratio: what waiting on the disk costs the frame
//
// BM_SnapshotBuildAndHandOver: one save as the frame pays for it (a value and a record changed, the
// snapshot built and handed to the writer thread), on a store of the game's size; heap
// allocations per save in steady state, counted in every thread by replacing operator new in
// this binary.
//
// The folder is made under $TMPDIR (or /tmp): put it on the disk to be measured.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bot/Autopilot.h"
#include "content/Scenes.h"
#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/base/StaticReset.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/RecordEncoder.h"
#include "platform/storage/SaveStore.h"

#include "support/AllocationCounter.h"

namespace {
namespace fs = std::filesystem;

double gameSeconds() {
    const char* v = std::getenv("GS_SAVE_BENCH_SECONDS");
    return v && std::atof(v) > 0 ? std::atof(v) : 600.0;
}

struct RunResult {
    double wallSeconds = 0.0;
    std::uint64_t syncs = 0;
    std::uint64_t snapshots = 0;
    std::vector<double> saveSeconds;  // per frame
};

// Every sync call passed through (counted), or answered at once without touching the disk.
eng::atomic_file::FileOps countingOps(bool realSyncs, std::uint64_t& syncs) {
    eng::atomic_file::FileOps ops = eng::atomic_file::systemFileOps();
    auto count = [realSyncs, &syncs](std::function<int(int)> real) {
        return [realSyncs, &syncs, real](int fd) {
            ++syncs;  // on the writer thread; read once it has stopped
            return realSyncs ? real(fd) : 0;
        };
    };
    ops.fdatasync = count(ops.fdatasync);
    ops.fsync = count(ops.fsync);
    return ops;
}

RunResult playOnce(bool realSyncs, int run) {
    const fs::path folder = fs::temp_directory_path() /
                            ("gs-save-bench-" + std::to_string(::getpid()) + "-" + std::to_string(run));
    fs::remove_all(folder);
    fs::create_directories(folder);
    RunResult r;
    std::uint64_t syncs = 0;
    {
        eng::atomic_file::ScopedFileOps scoped(countingOps(realSyncs, syncs));
        eng::StaticReset::resetAll();
        eng::Random::seed(1);
        auto engine =
            std::make_unique<eng::Engine>(std::make_unique<eng::HeadlessBackend>(),
                                          eng::EngineOptions{folder, content::savedFileNamesInFolder()});
        engine->addModule(std::make_unique<bot::Autopilot>());
        content::registerScenes(engine->scenes(), content::GameOptions{});
        const auto began = std::chrono::steady_clock::now();
        engine->start(0);
        const int frames = static_cast<int>(gameSeconds() * 60.0);
        r.saveSeconds.reserve(static_cast<std::size_t>(frames));
        for (int f = 0; f < frames; ++f) {
            engine->step(1.0 / 60.0);
            r.saveSeconds.push_back(engine->saves().stats().lastFrameSeconds);
        }
        engine->shutdown();  // waits for the last write
        r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        r.snapshots = engine->saves().stats().snapshots;
    }
    r.syncs = syncs;
    fs::remove_all(folder);
    return r;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty()) return 0.0;
    return sorted[std::min(sorted.size() - 1,
                           static_cast<std::size_t>(q * static_cast<double>(sorted.size())))];
}

void BM_AutopilotSavesWithAndWithoutSyncs(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Warning);
    for (auto _ : state) {
        std::vector<double> speedSync, speedNoSync, perFrame;
        std::uint64_t syncs = 0, snapshots = 0;
        for (int pair = 0; pair < 3; ++pair) {
            for (bool real : {true, false}) {
                RunResult r = playOnce(real, pair * 2 + (real ? 0 : 1));
                (real ? speedSync : speedNoSync).push_back(gameSeconds() / r.wallSeconds);
                if (!real) continue;
                syncs += r.syncs;
                snapshots += r.snapshots;
                perFrame.insert(perFrame.end(), r.saveSeconds.begin(), r.saveSeconds.end());
            }
        }
        std::sort(perFrame.begin(), perFrame.end());
        const double played = 3 * gameSeconds();
        state.counters["syncs_per_game_s"] = static_cast<double>(syncs) / played;
        state.counters["snapshots_per_game_s"] = static_cast<double>(snapshots) / played;
        state.counters["save_ms_p50"] = 1e3 * quantile(perFrame, 0.5);
        state.counters["save_ms_p99"] = 1e3 * quantile(perFrame, 0.99);
        state.counters["save_ms_worst"] = 1e3 * (perFrame.empty() ? 0.0 : perFrame.back());
        state.counters["game_s_per_wall_s_sync"] = median(speedSync);
        state.counters["game_s_per_wall_s_nosync"] = median(speedNoSync);
        state.counters["sync_over_nosync"] = median(speedSync) / median(speedNoSync);
    }
}
BENCHMARK(BM_AutopilotSavesWithAndWithoutSyncs)->Iterations(1)->Unit(benchmark::kSecond);

// A record of the size the game saves: a map of a dozen carried levels.
struct BenchRecord {
    static constexpr const char* kRecordName = "CollectibleStruct";
    eng::RecordMap ColorViaLvl;
    template <class V>
    void visit(V& v) {
        v("ColorViaLvl", ColorViaLvl);
    }
};

void BM_SnapshotBuildAndHandOver(benchmark::State& state) {
    eng::Log::setConsoleLevel(eng::LogLevel::Warning);
    const fs::path folder = fs::temp_directory_path() / ("gs-save-bench-snap-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        eng::SaveStore store(folder);
        store.open({});
        for (int k = 0; k < 30; ++k)  // about as many keys as a played game has
            store.prefs().set("Key" + std::to_string(k), k);
        BenchRecord record;
        for (int k = 0; k < 12; ++k)
            record.ColorViaLvl[k] = 1 + k % 3;
        std::vector<std::uint8_t> buffer;
        int value = 0;
        auto oneSave = [&] {
            store.prefs().set("Coin", ++value);
            record.ColorViaLvl[3] = 1 + value % 4;
            eng::record_codec::encodeInto(record, buffer);
            store.writeFile("save", "Collectible", buffer.data(), buffer.size());
            store.saveNow();
        };
        for (int warm = 0; warm < 50; ++warm) {  // every buffer grown to size
            oneSave();
            store.waitForWrites();
        }
        const std::uint64_t before = bench::g_allocations.load();
        std::uint64_t saves = 0;
        for (auto _ : state) {
            oneSave();
            ++saves;
        }
        store.waitForWrites();
        state.counters["allocations_per_save"] =
            static_cast<double>(bench::g_allocations.load() - before) / static_cast<double>(saves);
        state.counters["replaced"] = static_cast<double>(store.stats().replaced);
    }
    fs::remove_all(folder);
}
BENCHMARK(BM_SnapshotBuildAndHandOver)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
