/*
 * Collects records in memory, one entry per path, and writes them through record_file when flush()
 * runs. put() replaces an entry, pending() reads it back, and onEndOfFrame() flushes unless a
 * failed write has set the retryIn_ countdown. Failed entries stay queued with their failure
 * count.
 */
#include "platform/storage/RecordWriteQueue.h"

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"

namespace eng {
namespace {
// Frames to wait before trying a failed file again when nothing new was saved to it.
constexpr int kRetryFrames = 60;
}  // namespace

RecordWriteQueue* RecordWriteQueue::current() {
    Runtime* e = Runtime::currentOrNull();
    return e ? &e->moduleOrCreate<RecordWriteQueue>() : nullptr;
}

RecordWriteQueue::~RecordWriteQueue() {
    // Saves made while the world was torn down, after onShutdown.
    if (dirty()) flush();
}

RecordWriteQueue::Entry* RecordWriteQueue::find(const std::filesystem::path& path) {
    for (auto& e : pending_)
        if (e.path == path) return &e;
    return nullptr;
}

// An existing entry keeps its failure count, so saving again to a failing file does not log the
// error again.
void RecordWriteQueue::put(const std::filesystem::path& path, DecodedRecord record,
                           const std::string& label) {
    if (Entry* e = find(path)) {
        e->record = std::move(record);
        e->label = label;
    } else {
        pending_.push_back({path, std::move(record), label, 0});
    }
    retryIn_ = 0;  // a new save tries again at the end of this frame
}

const DecodedRecord* RecordWriteQueue::pending(const std::filesystem::path& path) const {
    for (auto& e : pending_)
        if (e.path == path) return &e.record;
    return nullptr;
}

void RecordWriteQueue::cancel(const std::filesystem::path& path) {
    std::erase_if(pending_, [&](const Entry& e) { return e.path == path; });
}

bool RecordWriteQueue::flush() {
    std::vector<Entry> left;
    // Failed entries are moved to `left` and the loop goes on, so one bad file does not hold up
    // the others.
    for (auto& e : pending_) {
        try {
            record_file::writeDecoded(e.path, e.record);
        } catch (const std::exception& ex) {
            if (e.failures++ == 0)
                Log::error(
                    "could not save \"{}\": {}; progress stays in memory and the next save tries again",
                    e.label, ex.what());
            left.push_back(std::move(e));
            continue;
        }
        if (e.failures > 0)
            Log::info("saving \"{}\" works again after {} failed write(s)", e.label, e.failures);
    }
    pending_ = std::move(left);
    if (!pending_.empty()) retryIn_ = kRetryFrames;
    return pending_.empty();
}

void RecordWriteQueue::onEndOfFrame() {
    if (pending_.empty()) return;
    // After a failure at 60, sixty frames count down to 0 and the next one writes.
    if (retryIn_ > 0) {
        --retryIn_;
        return;
    }
    flush();
}

}  // namespace eng
