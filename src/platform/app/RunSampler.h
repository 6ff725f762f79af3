#pragma once
// RunSampler: for long runs (scripts/soak.sh), one log line every so many seconds of game time
// with what a leak would make grow: the live objects, the pooled ones and the process's
// resident memory. Plugged in by --sample-every.
//
//   sample: t=3600.0 s frame=216000 objects=2130 pooled=412 rss_kb=52940
#include <cstdint>

#include "platform/runtime/EngineModule.h"

namespace eng {

class Engine;

class RunSampler final : public EngineModule {
public:
    RunSampler(Engine& engine, double everySeconds)
        : engine_(engine), every_(everySeconds), next_(everySeconds) {}
    void onEndOfFrame() override;
    // The run's last state, whenever it ends.
    void onShutdown() override;

    // The process's resident set in KiB (Linux), or -1 where it cannot be read.
    static std::int64_t residentKiB();

private:
    void log();

    Engine& engine_;
    double every_;
    double next_;
    std::int64_t lastFrame_ = -1;
};

}  // namespace eng
