#pragma once
// SaveWriter: writes the save snapshots on a thread of its own, so the frame never waits on the
// disk. The main thread hands over a finished buffer; a snapshot still waiting when a newer one
// comes is replaced by it (the backlog never grows). Buffers are swapped, never copied, so the
// hand-over allocates nothing once each buffer has grown to size. Without threads (the browser)
// each hand-over is written at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/storage/SnapshotSlots.h"

namespace eng {

class SaveWriter {
public:
    SaveWriter(SnapshotSlots& slots, bool threaded);
    // Writes what is still waiting, then stops.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Takes the snapshot in `bytes`; `bytes` comes back holding a spare buffer.
    void submit(std::vector<std::uint8_t>& bytes, std::uint64_t sequence);
    // Returns once nothing waits and nothing is being written.
    void waitIdle();

    struct Result {
        std::uint64_t finished = 0;         // writes tried, successful or not
        std::uint64_t durableSequence = 0;  // of the newest snapshot on disk
        bool lastFailed = false;
        std::string error;  // why the last write failed
        std::uint64_t failures = 0;
        std::uint64_t replaced = 0;  // snapshots a newer one replaced before they were written
        std::uint64_t syncs = 0;
    };
    // Changes whenever a write finishes: a cheap test for news before result().
    std::uint64_t finished() const { return finished_.load(std::memory_order_acquire); }
    Result result() const;

private:
    void run();
    void writeOne(const std::vector<std::uint8_t>& bytes, std::uint64_t sequence);

    SnapshotSlots& slots_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::vector<std::uint8_t> pending_, writing_;
    std::uint64_t pendingSequence_ = 0;
    bool hasPending_ = false, busy_ = false, stop_ = false;
    Result result_;
    std::atomic<std::uint64_t> finished_{0};
    std::thread thread_;
};

}  // namespace eng
