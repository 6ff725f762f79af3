#pragma once
// FramePacer: holds the frame rate down when nothing else does (vsync off or refused) by
// sleeping away the rest of each frame; it never spins. Deadlines advance by whole periods,
// so the average rate is exact even though each sleep wakes a little late; after a long
// frame (a hitch, a breakpoint) it starts again from now instead of rushing to catch up.
#include <chrono>

namespace eng {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Sleeps until the next deadline for frames of `periodSeconds`.
    void wait(double periodSeconds);
    void reset() { started_ = false; }

    // The deadline after `previous`, given the time now.
    static Clock::time_point nextDeadline(Clock::time_point previous, Clock::time_point now,
                                          Clock::duration period);

private:
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace eng
