#pragma once
// RecordWriteQueue: record files written at the end of the frame instead of at once. A save
// made inside a physics callback (a goblin's defeat) only replaces the file's pending record;
// the end of the frame writes each changed file once, with the usual atomic replace. The queue
// also writes at once when a scene loads and when the engine shuts down, and whoever handles
// the application pause calls flush(). Readers ask pending() first, so a record saved this
// frame reads back before it reaches the disk.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/storage/RecordFile.h"

namespace eng {

class RecordWriteQueue : public EngineModule {
public:
    // The running engine's queue (made on first use); nullptr when no engine runs.
    static RecordWriteQueue* current();

    ~RecordWriteQueue() override;

    // Replaces what the file will hold. `label` names the file in log lines.
    void put(const std::filesystem::path& path, DecodedRecord record, const std::string& label);
    // The record waiting to be written to this file, or nullptr.
    const DecodedRecord* pending(const std::filesystem::path& path) const;
    // Forgets a pending write (the file is being deleted).
    void cancel(const std::filesystem::path& path);
    bool dirty() const { return !pending_.empty(); }

    // Writes every pending record now. A file that cannot be written stays pending and is logged
    // once per run of failures; returns false when any write failed.
    bool flush();

    void onEndOfFrame() override;
    void onSceneLoaded(int) override { flush(); }
    void onShutdown() override { flush(); }

private:
    struct Entry {
        std::filesystem::path path;
        DecodedRecord record;
        std::string label;
        int failures = 0;
    };
    Entry* find(const std::filesystem::path& path);

    std::vector<Entry> pending_;  // a handful of files: a list beats a map
    int retryIn_ = 0;
};

}  // namespace eng
