#pragma once
// What the benchmarks of the whole game share: an app folder of their own, this thread's CPU
// time, and the frame profile's phases as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/app/FrameProfile.h"

namespace bench {

// An empty app folder of its own for each run, under `base` (the system's temporary folder
// when empty): saves written by one run must not change the next, nor touch the user's own.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& base = {}) {
        static int counter = 0;
        path_ = (base.empty() ? std::filesystem::temp_directory_path() : base) /
                ("gs-bench-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Where the benchmarks keep their app folders: a RAM file system (/dev/shm) when the machine
// has one, so the saves' syncs cost what a fast disk's would and the frame's own work shows
// (what saving costs is measured apart: GS_BENCH_DISK=1 puts the folders on the temporary
// folder's disk, as autoplay_bench's tmpfs:0 does).
inline std::filesystem::path appFolderBase() {
    std::error_code ec;
    if (std::getenv("GS_BENCH_DISK") == nullptr && std::filesystem::is_directory("/dev/shm", ec))
        return "/dev/shm";
    return {};
}

// This thread's CPU time: what a busy machine does not inflate.
inline double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Phase figures read from the engine's frame profile, in ms per frame and share of the frame.
inline void reportPhases(benchmark::State& state, const eng::FrameProfile& p) {
    const double frames = static_cast<double>(p.totalFrames() > 0 ? p.totalFrames() : 1);
    const double whole = p.totalFrameMs();
    for (int i = 0; i < eng::FrameProfile::kPhases; ++i) {
        const auto phase = static_cast<eng::FramePhase>(i);
        const std::string name = eng::FrameProfile::name(phase);
        state.counters[name + " ms"] = p.totalMs(phase) / frames;
        state.counters[name + " %"] = whole > 0.0 ? 100.0 * p.totalMs(phase) / whole : 0.0;
    }
}

}  // namespace bench
