#pragma once
// The offline event queue the analytics SDK facades write to: one JSON object per line in
// "<app folder>/analytics.jsonl", appended. Nothing leaves the machine; an uploader would
// read these files later.
//
// The log is capped: when the next line would take the file past maxBytes(), the file is
// rotated to "analytics.1.jsonl" (replacing the older one) and a fresh file is begun, so the
// two together never hold much more than twice the cap. Appending never throws and never
// stops the game: a failed write (or rotation) is logged once per run of failures and the
// event is dropped from the file (it is still counted in this run's list).
//
// An engine without an app folder keeps its events in memory only.
#include <cstdint>
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng {

class EventLog {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr const char* kRotatedFileName = "analytics.1.jsonl";
    static constexpr std::uintmax_t kDefaultMaxBytes = 256 * 1024;
    // Events of this run kept in memory for the state dump; older ones are dropped first.
    static constexpr std::size_t kRunMemory = 512;

    // Starts a run: events go to files in this folder (none: memory only). The Engine calls it.
    static void open(const std::filesystem::path& folder);
    static const std::filesystem::path& folder();

    // Adds the frame, the game clock and a UTC timestamp to the event and appends it.
    static void append(nlohmann::json event);

    // The events appended since open(), oldest first (the last kRunMemory of them).
    static const std::vector<nlohmann::json>& thisRun();
    // How many events were appended since open().
    static std::size_t countThisRun();

    static std::uintmax_t maxBytes();
    // Tests shrink the cap; values below 1 KiB are raised to 1 KiB.
    static void setMaxBytes(std::uintmax_t bytes);
};

}  // namespace eng
