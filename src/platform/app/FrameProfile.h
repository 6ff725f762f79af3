#pragma once
// FrameProfile: where the wall time of each frame goes, phase by phase (the steps of
// docs/architecture.md, "The frame"). The Engine marks the end of every phase; the profile
// keeps the last frames in a ring (no allocation after construction), sums every phase since
// the last reset (benchmarks read shares from the sums), and summarises the frames of the last
// second of wall time as a median and a worst figure per phase (the debug overlay).
#include <array>
#include <chrono>
#include <cstdint>

namespace eng {

enum class FramePhase : std::uint8_t {
    Input,       // steps 1-2: time and input
    Start,       // step 3
    Physics,     // step 4: the fixed steps
    Update,      // step 5
    Routines,    // step 6
    Tweens,      // step 7: tweens and animators
    LateUpdate,  // step 8
    Draw,        // step 9: draw lists, onGui and (in a window) the GL passes
    EndOfFrame,  // step 10 (presenting, which waits for the display, is not counted)
    Count
};

class FrameProfile {
public:
    static constexpr int kPhases = static_cast<int>(FramePhase::Count);
    static constexpr int kRing = 512;
    using Clock = std::chrono::steady_clock;

    static const char* name(FramePhase phase);

    // The Engine brackets every frame with these and marks each phase as it ends.
    void beginFrame();
    void mark(FramePhase phase);
    void endFrame();

    // Milliseconds of the last finished frame, per phase and in all.
    double lastMs(FramePhase phase) const;
    double lastFrameMs() const;

    struct Figures {
        double median = 0.0;
        double worst = 0.0;
    };
    struct Summary {
        std::array<Figures, kPhases> phase{};
        Figures frame;
        int frames = 0;  // frames the figures are taken over
    };
    // Over the frames that ended within `seconds` of wall time before the last one (at most
    // the ring's worth).
    Summary summarize(double seconds = 1.0) const;

    // Sums since the last reset, in milliseconds, and the frames counted.
    double totalMs(FramePhase phase) const { return totals_[static_cast<int>(phase)]; }
    double totalFrameMs() const;
    std::int64_t totalFrames() const { return totalFrames_; }
    void resetTotals();

private:
    struct Sample {
        std::array<float, kPhases> ms{};
        Clock::time_point end;
    };
    std::array<Sample, kRing> ring_{};
    int next_ = 0;   // where the frame being measured goes
    int count_ = 0;  // finished frames in the ring
    Clock::time_point mark_;
    std::array<double, kPhases> totals_{};
    std::int64_t totalFrames_ = 0;
};

}  // namespace eng
