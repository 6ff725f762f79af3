/*
 * Logs a sample at the first frame end on or after each multiple of the interval, and once more at
 * shutdown.
 */
#include "platform/app/RunSampler.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "platform/app/Engine.h"
#include "platform/base/Log.h"
#include "platform/pool/ObjectPool.h"
#include "platform/time/Time.h"

namespace eng {

std::int64_t RunSampler::residentKiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long long size = 0, resident = 0;
    const bool read = std::fscanf(f, "%lld %lld", &size, &resident) == 2;
    std::fclose(f);
    const long page = ::sysconf(_SC_PAGESIZE);
    if (!read || page <= 0) return -1;
    // The second field of statm is the resident size in pages: 1000 pages of 4096 bytes give 4000
    // KiB.
    return resident * (page / 1024);
}

void RunSampler::onEndOfFrame() {
    const double now = Time::timeAsDouble();
    // The clock is a sum of frame times: 120 frames of 1/60 s may fall a hair short of 2 s.
    if (now + Time::kEndEpsilon < next_) return;
    // Moves to the next multiple past now, so a long frame gives one line, not several. With an
    // interval of 10, a sample at 34.2 sets 40.
    next_ = (std::floor((now + Time::kEndEpsilon) / every_) + 1.0) * every_;
    log();
}

void RunSampler::onShutdown() {
    // Skipped when this very frame was already sampled.
    if (Time::frameCount() != lastFrame_) log();
}

void RunSampler::log() {
    lastFrame_ = Time::frameCount();
    const auto* pool = engine_.module<ObjectPool>();
    Log::info("sample: t={:.1f} s frame={} objects={} pooled={} rss_kb={}", Time::timeAsDouble(),
              Time::frameCount(), engine_.world().objectCount(),
              pool ? pool->idleInstances() : std::size_t{0}, residentKiB());
}

}  // namespace eng
