#pragma once
// The offline event queue the analytics SDK facades write to: one JSON object per line in
// "<app folder>/analytics.jsonl", appended. Nothing leaves the machine; an uploader would
// read this file later. A failed append is logged once and the game goes on.
#include <nlohmann/json.hpp>

namespace eng {

class EventLog {
public:
    // Adds the frame, the game clock and a UTC timestamp to the event and appends it.
    static void append(nlohmann::json event);
};

// The product-analytics facade: progression events.
class GameAnalytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    static void initialize();
    static bool isInitialized();
    static void newProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = {});
};

}  // namespace eng
