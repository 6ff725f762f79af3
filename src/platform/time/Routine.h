#pragma once
// Timed routines as C++20 coroutines. A routine is a member function returning Routine that
// co_awaits one of the waits below; Component::startRoutine runs it at once up to its first
// wait, and the Scheduler resumes it each frame once the wait is over.
//
//   Routine Blink() {
//       for (;;) { show(); co_await WaitForSeconds{0.5f}; hide(); co_await WaitNextFrame{}; }
//   }
//
// Routines belong to the component that started them: they end with it, or when its object is
// deactivated. Lambdas with captures must not be coroutines (the captures die with the lambda).
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/time/Coroutine.h"

namespace eng {

using RoutineId = std::uint64_t;

struct WaitForSeconds {  // game time (follows the time scale)
    float seconds;
};
struct WaitForSecondsRealtime {  // real time
    float seconds;
};
struct WaitNextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {  // checked once per frame, after Update
    std::function<bool()> condition;
};

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        coro::suspend_always await_transform(WaitForSeconds w) {
            wait = {WaitKind::Seconds, w.seconds, {}};
            return {};
        }
        coro::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = {WaitKind::RealSeconds, w.seconds, {}};
            return {};
        }
        coro::suspend_always await_transform(WaitNextFrame) {
            wait = {WaitKind::NextFrame, 0.0, {}};
            return {};
        }
        coro::suspend_always await_transform(WaitForEndOfFrame) {
            wait = {WaitKind::EndOfFrame, 0.0, {}};
            return {};
        }
        coro::suspend_always await_transform(WaitUntil w) {
            wait = {WaitKind::Until, 0.0, std::move(w.condition)};
            return {};
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace eng
