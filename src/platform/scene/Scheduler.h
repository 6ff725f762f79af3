#pragma once
// Runs timed routines and delayed calls for the Engine. Waits are in game time unless they
// say otherwise; a wait never ends in the frame it began.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Routine.h"

namespace eng {

class Component;

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool isRunning(RoutineId id) const;
    std::size_t routineCount() const;

    void invoke(Component& owner, std::string operation, double delaySeconds);
    // An empty operation cancels every delayed call of the owner.
    void cancelInvoke(const Component& owner, std::string_view operation);
    bool isInvoking(const Component& owner, std::string_view operation) const;

    // Step 6 of the frame: routines whose waits are over, then delayed calls that are due.
    void resumeFrame();
    // Step 10: routines waiting for the end of the frame.
    void resumeEndOfFrame();
    // Drops everything (engine shutdown).
    void clear();

private:
    struct Entry {
        RoutineId id = 0;
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerToken;
        Routine::Handle handle;
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::int64_t frame = 0;
        std::function<bool()> condition;
        bool stopped = false;
    };
    struct Call {
        const Component* owner = nullptr;
        std::shared_ptr<LifeToken> ownerToken;
        std::string operation;
        double due = 0.0;
        std::int64_t frame = 0;
        bool done = false;
    };

    void resume(Entry& e);
    bool ready(const Entry& e) const;
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Call> calls_;
    Entry* running_ = nullptr;
    int passDepth_ = 0;  // inside resumeFrame / resumeEndOfFrame: the lists are being walked
    RoutineId nextId_ = 1;
};

}  // namespace eng
