/*
 * Drives coroutines and named delayed calls that belong to components. start runs a routine at
 * once up to its first wait; resume records what it waits for, and ready decides in later frames
 * whether that wait is over. Stopping or cancelling only sets a flag, and compact later destroys
 * the coroutine frames and drops spent calls. Entries also hold their owner's life token, so a
 * dead owner's routines end without a stop call.
 */
#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

namespace eng {
Scheduler::~Scheduler() {
    clear();
}

RoutineId Scheduler::start(Component& owner, Routine routine) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = &owner;
    e->ownerToken = owner.lifeToken();
    e->handle = routine.release();
    // An empty routine gives 0, which no entry uses because ids begin at 1.
    if (!e->handle) return 0;
    Entry* raw = e.get();
    // Listed before the first resume, so stopAll called from inside the routine already finds it.
    entries_.push_back(std::move(e));
    resume(*raw);
    return raw->id;
}

void Scheduler::resume(Entry& e) {
    // A routine may start another inside its own resume. If A starts B, running_ goes from A to B
    // and back to A.
    Entry* previous = running_;
    running_ = &e;
    e.handle.resume();
    running_ = previous;

    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::error("routine of {} on '{}' failed: {}", e.owner->typeName(), e.owner->name(), ex.what());
        } catch (...) {
            Log::error("routine of {} on '{}' failed", e.owner->typeName(), e.owner->name());
        }
        e.stopped = true;
        return;
    }
    if (e.handle.done()) {
        e.stopped = true;
        return;
    }
    e.kind = promise.wait.kind;
    // Stamped after the resume: a wait begun in frame 10 cannot pass ready() before frame 11.
    e.frame = Time::frameCount();
    switch (e.kind) {
        case WaitKind::Seconds:
            // Counted from now, not from the previous deadline: at game time 2.0 a wait of 0.5
            // ends at 2.5, even if this resume came late.
            e.until = Time::timeAsDouble() + promise.wait.seconds;
            break;
        case WaitKind::RealSeconds:
            e.until = Time::unscaledTimeAsDouble() + promise.wait.seconds;
            break;
        case WaitKind::Until:
            e.condition = std::move(promise.wait.condition);
            break;
        default:
            break;
    }
    // Cleared so that the next suspension does not pick up this wait again.
    promise.wait = {};
}

bool Scheduler::ready(const Entry& e) const {
    if (e.stopped || !e.ownerToken->alive()) return false;
    if (Time::frameCount() <= e.frame) return false;
    switch (e.kind) {
        case WaitKind::Seconds:
            // The epsilon lets summed frame times that land a rounding error short of the deadline
            // still end the wait.
            return Time::timeAsDouble() + Time::kEndEpsilon >= e.until;
        case WaitKind::RealSeconds:
            return Time::unscaledTimeAsDouble() + Time::kEndEpsilon >= e.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::None:
            return true;  // a bare co_await of nothing acts as the next frame
        case WaitKind::Until: {
            try {
                // An absent condition is met at once. One that throws counts as not met and is
                // tried again next frame, logging each time it throws.
                return !e.condition || e.condition();
            } catch (const std::exception& ex) {
                Log::error("wait condition of {} failed: {}", e.owner->typeName(), ex.what());
                return false;
            }
        }
        case WaitKind::EndOfFrame:
            // This wait is ended by resumeEndOfFrame, which tests the kind itself.
            return false;
    }
    return false;
}

void Scheduler::resumeFrame() {
    // Both lists are walked by index: nothing may compact them until the pass is over (a call
    // that hides an object stops its routines, and must not sweep the calls still to come).
    const PassGuard pass(inPass_);
    // Routines started during this pass joined the list already resumed once; the frame
    // check in ready() keeps them waiting until the next frame.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Entries are held by pointer, so this reference stays valid when a resumed routine starts
        // another and entries_ reallocates.
        Entry& e = *entries_[i];
        if (!e.ownerToken->alive()) e.stopped = true;
        if (e.kind != WaitKind::EndOfFrame && ready(e)) resume(*entries_[i]);
    }

    // Fixed up front: calls scheduled by the calls below wait for a later pass.
    std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (calls_[i].done) continue;
        if (!calls_[i].ownerToken->alive()) {
            calls_[i].done = true;
            continue;
        }
        // Both tests must pass. A call with no delay made in frame 10 is due immediately, but the
        // frame test holds it until frame 11.
        if (Time::frameCount() <= calls_[i].frame || Time::timeAsDouble() + Time::kEndEpsilon < calls_[i].due)
            continue;
        // Set before the call, so isInvoking does not count the call in progress and the operation
        // can schedule itself again.
        calls_[i].done = true;
        auto* owner = const_cast<Component*>(calls_[i].owner);
        std::string op = calls_[i].operation;  // the call may schedule more and move calls_
        World::safeCall(*owner, op.c_str(), [owner, &op] {
            if (!owner->callOperation(op))
                Log::warn("{} on '{}' has no operation '{}' to call", owner->typeName(), owner->name(), op);
        });
    }
    compact();
}

void Scheduler::resumeEndOfFrame() {
    const PassGuard pass(inPass_);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped || !e.ownerToken->alive()) {
            e.stopped = true;
            continue;
        }
        // No frame test here, so a wait begun earlier in this frame ends in this pass.
        if (e.kind == WaitKind::EndOfFrame) resume(e);
    }
    compact();
}

void Scheduler::stop(RoutineId id) {
    // Only flags the entry, which lets a routine stop itself; its frame is destroyed by a later
    // compact.
    for (auto& e : entries_)
        if (e->id == id) e->stopped = true;
}

// Ends the owner's routines but leaves its delayed calls alone; those need cancelInvoke.
void Scheduler::stopAll(const Component& owner) {
    for (auto& e : entries_)
        if (e->owner == &owner) e->stopped = true;
    if (!running_ && !inPass_) compact();
}

bool Scheduler::isRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->stopped && e->ownerToken->alive();
    return false;
}

std::size_t Scheduler::routineCount() const {
    std::size_t n = 0;
    for (auto& e : entries_)
        if (!e->stopped && e->ownerToken->alive()) ++n;
    return n;
}

void Scheduler::invoke(Component& owner, std::string operation, double delaySeconds) {
    // A negative delay counts as zero.
    calls_.push_back(Call{&owner, owner.lifeToken(), std::move(operation),
                          Time::timeAsDouble() + std::max(0.0, delaySeconds), Time::frameCount(), false});
}

void Scheduler::cancelInvoke(const Component& owner, std::string_view operation) {
    for (auto& c : calls_)
        if (c.owner == &owner && (operation.empty() || c.operation == operation)) c.done = true;
}

bool Scheduler::isInvoking(const Component& owner, std::string_view operation) const {
    for (auto& c : calls_)
        if (!c.done && c.owner == &owner && c.ownerToken->alive() &&
            (operation.empty() || c.operation == operation))
            return true;
    return false;
}

void Scheduler::compact() {
    // Never destroy the frame of a routine that is running right now; it goes next time.
    std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
        if (!e->stopped && e->ownerToken->alive()) return false;
        if (running_ == e.get()) return false;
        if (e->handle) e->handle.destroy();
        return true;
    });
    std::erase_if(calls_, [](const Call& c) { return c.done; });
}

void Scheduler::clear() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
    entries_.clear();
    calls_.clear();
    running_ = nullptr;
}

}  // namespace eng
