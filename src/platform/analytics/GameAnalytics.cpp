/*
 * Turns start-up, progression and design calls into JSON objects and passes them to
 * EventLog::append(), which adds the time stamps. One flag keeps initialize() to a single event
 * until the static reset; the event calls do not test it.
 */
#include "platform/analytics/GameAnalytics.h"

#include "platform/analytics/EventLog.h"
#include "platform/base/StaticReset.h"

namespace eng {
namespace {
bool g_initialized = false;
const StaticReset g_reset{[] { g_initialized = false; }};
}  // namespace

void GameAnalytics::initialize() {
    if (g_initialized) return;
    g_initialized = true;
    EventLog::append({{"sdk", "GameAnalytics"}, {"event", "initialize"}});
}

bool GameAnalytics::isInitialized() {
    return g_initialized;
}

void GameAnalytics::newProgressionEvent(ProgressionStatus status, const std::string& p1,
                                        const std::string& p2) {
    const char* s = status == ProgressionStatus::Start      ? "Start"
                    : status == ProgressionStatus::Complete ? "Complete"
                                                            : "Fail";
    // A braced list of string-keyed pairs becomes a JSON object, which the named field below
    // relies on.
    nlohmann::json e{
        {"sdk", "GameAnalytics"}, {"event", "progression"}, {"status", s}, {"progression01", p1}};
    // An empty second part is left out, so a reader sees a missing field, not an empty string.
    if (!p2.empty()) e["progression02"] = p2;
    EventLog::append(std::move(e));
}

void GameAnalytics::newDesignEvent(const std::string& eventId, double value) {
    EventLog::append({{"sdk", "GameAnalytics"}, {"event", "design"}, {"eventId", eventId}, {"value", value}});
}

}  // namespace eng
