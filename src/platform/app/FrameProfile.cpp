/*
 * Measures phases by differences between successive clock reads. beginFrame() clears the slot at
 * next_ and takes the first read, each mark() charges the time since the previous read to its
 * phase, and endFrame() makes the slot part of the history. The readers look back from next_, so a
 * frame still being measured stays out of their figures, though its marks are already in the
 * totals.
 */
#include "platform/app/FrameProfile.h"

#include <algorithm>

namespace eng {
namespace {
double msBetween(FrameProfile::Clock::time_point a, FrameProfile::Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

const char* FrameProfile::name(FramePhase phase) {
    // Without a default, compilers can warn when a new phase has no name here.
    switch (phase) {
        case FramePhase::Input:
            return "input";
        case FramePhase::Start:
            return "start";
        case FramePhase::Physics:
            return "physics";
        case FramePhase::Update:
            return "update";
        case FramePhase::Routines:
            return "routines";
        case FramePhase::Tweens:
            return "tweens";
        case FramePhase::LateUpdate:
            return "late update";
        case FramePhase::Draw:
            return "draw";
        case FramePhase::EndOfFrame:
            return "end of frame";
        case FramePhase::Count:
            break;
    }
    return "?";
}

void FrameProfile::beginFrame() {
    ring_[static_cast<std::size_t>(next_)].ms.fill(0.0f);
    mark_ = Clock::now();
}

// The time goes to the phase named now, so the call belongs at the phase's end. Marking a phase
// twice in a frame adds the two spans.
void FrameProfile::mark(FramePhase phase) {
    const Clock::time_point now = Clock::now();
    const double ms = msBetween(mark_, now);
    mark_ = now;
    const auto i = static_cast<std::size_t>(phase);
    ring_[static_cast<std::size_t>(next_)].ms[i] += static_cast<float>(ms);
    totals_[i] += ms;
}

void FrameProfile::endFrame() {
    // The frame ends at its last mark, not at a fresh clock read.
    ring_[static_cast<std::size_t>(next_)].end = mark_;
    next_ = (next_ + 1) % kRing;
    count_ = std::min(count_ + 1, kRing);
    ++totalFrames_;
}

double FrameProfile::lastMs(FramePhase phase) const {
    if (count_ == 0) return 0.0;
    // The newest finished frame sits just behind next_; adding kRing first keeps the index from
    // going negative, so next_ 0 gives 511.
    return ring_[static_cast<std::size_t>((next_ + kRing - 1) % kRing)].ms[static_cast<std::size_t>(phase)];
}

double FrameProfile::lastFrameMs() const {
    double sum = 0.0;
    for (int p = 0; p < kPhases; ++p)
        sum += lastMs(static_cast<FramePhase>(p));
    return sum;
}

FrameProfile::Summary FrameProfile::summarize(double seconds) const {
    Summary s;
    if (count_ == 0) return s;
    const int newest = (next_ + kRing - 1) % kRing;
    const Clock::time_point last = ring_[static_cast<std::size_t>(newest)].end;
    // The frames of the window, newest first.
    std::array<const Sample*, kRing> window{};
    int n = 0;
    for (int k = 0; k < count_; ++k) {
        const Sample& sample = ring_[static_cast<std::size_t>((newest - k + kRing) % kRing)];
        // Ends only get older along the walk, so the first one too old stops it. Frames of 16 ms
        // and a window of 1 s give 63 frames, the last ending 992 ms back. The newest is kept even
        // for a window of 0, so n is at least 1.
        if (k > 0 && msBetween(sample.end, last) > seconds * 1000.0) break;
        window[static_cast<std::size_t>(n++)] = &sample;
    }
    s.frames = n;
    std::array<float, kRing> values{};
    auto figures = [&](auto valueOf) {
        for (int k = 0; k < n; ++k)
            values[static_cast<std::size_t>(k)] = valueOf(*window[static_cast<std::size_t>(k)]);
        Figures f;
        auto mid = values.begin() + n / 2;
        // A partial sort is enough for the middle value. For an even count it is the upper of the
        // two: 1, 2, 3, 9 gives 3. It reorders values, which is why each figure refills them.
        std::nth_element(values.begin(), mid, values.begin() + n);
        f.median = *mid;
        f.worst = *std::max_element(values.begin(), values.begin() + n);
        return f;
    };
    for (int p = 0; p < kPhases; ++p)
        s.phase[static_cast<std::size_t>(p)] =
            figures([p](const Sample& x) { return x.ms[static_cast<std::size_t>(p)]; });
    // Summed per frame before the median is taken; adding up the phase medians would give a
    // different number.
    s.frame = figures([](const Sample& x) {
        float sum = 0.0f;
        for (float v : x.ms)
            sum += v;
        return sum;
    });
    return s;
}

double FrameProfile::totalFrameMs() const {
    double sum = 0.0;
    for (double v : totals_)
        sum += v;
    return sum;
}

// The ring is left alone, so summarize() and lastMs() don't change.
void FrameProfile::resetTotals() {
    totals_.fill(0.0);
    totalFrames_ = 0;
}

}  // namespace eng
