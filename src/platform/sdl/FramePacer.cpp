/*
 * Sleeps until a stored deadline that each call moves on, so time already spent in the frame
 * shortens the sleep.
 */
#include "platform/sdl/FramePacer.h"

#include <thread>

namespace eng {

FramePacer::Clock::time_point FramePacer::nextDeadline(Clock::time_point previous, Clock::time_point now,
                                                       Clock::duration period) {
    Clock::time_point next = previous + period;
    // With a 10 ms period and previous at 100, now at 115 keeps 110 and skips the sleep, while now
    // at 125 gives 135.
    if (now - next > period) next = now + period;
    return next;
}

void FramePacer::wait(double periodSeconds) {
    if (periodSeconds <= 0.0) {
        started_ = false;
        return;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
    const auto now = Clock::now();
    next_ = started_ ? nextDeadline(next_, now, period) : now + period;
    started_ = true;
    if (next_ > now) std::this_thread::sleep_until(next_);
}

}  // namespace eng
