/*
 * Passes snapshot buffers to a writing loop through a single pending slot guarded by a mutex.
 * submit fills the slot and wakes run, which swaps the buffer out and writes it with the mutex
 * released, so a new hand-over can arrive during a slow write. writeOne records each outcome for
 * result and waitIdle's callers to see. The slots object is held by reference and must outlive the
 * writer.
 */
#include "platform/storage/SaveWriter.h"

namespace eng {

SaveWriter::SaveWriter(SnapshotSlots& slots, bool threaded) : slots_(slots) {
    if (threaded) thread_ = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
    if (!thread_.joinable()) return;
    {
        // Set under the mutex, so run cannot miss it between testing its condition and going to
        // sleep.
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::submit(std::vector<std::uint8_t>& bytes, std::uint64_t sequence) {
    if (!thread_.joinable()) {
        writeOne(bytes, sequence);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (hasPending_) ++result_.replaced;
        pending_.swap(bytes);
        pendingSequence_ = sequence;
        hasPending_ = true;
    }
    wake_.notify_one();
}

void SaveWriter::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !hasPending_ && !busy_; });
}

SaveWriter::Result SaveWriter::result() const {
    std::lock_guard lock(mutex_);
    return result_;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return hasPending_ || stop_; });
        if (!hasPending_) break;  // stopping, and nothing left to write
        writing_.swap(pending_);
        const std::uint64_t sequence = pendingSequence_;
        hasPending_ = false;
        // Covers the time when nothing is pending but the write is still running; without it
        // waitIdle would return too early.
        busy_ = true;
        lock.unlock();
        writeOne(writing_, sequence);
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}

// On the writer thread (or the caller's, without one); only the result is shared.
void SaveWriter::writeOne(const std::vector<std::uint8_t>& bytes, std::uint64_t sequence) {
    std::string error;
    try {
        slots_.write(bytes);
    } catch (const std::exception& e) {
        error = e.what();
    }
    std::lock_guard lock(mutex_);
    result_.lastFailed = !error.empty();
    if (error.empty()) {
        result_.durableSequence = sequence;
        result_.error.clear();
    } else {
        ++result_.failures;
        result_.error = std::move(error);
    }
    result_.syncs = slots_.syncs();
    // Stored last, so a caller that sees the new number gets this write's outcome, or a later one,
    // from result().
    finished_.store(++result_.finished, std::memory_order_release);
}

}  // namespace eng
