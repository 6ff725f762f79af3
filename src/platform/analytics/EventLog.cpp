#include "platform/analytics/EventLog.h"

#include <chrono>
#include <fstream>

#include "platform/base/Log.h"
#include "platform/storage/AppFolder.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
bool g_failed = false;
bool g_gaInitialized = false;
}  // namespace

void EventLog::append(nlohmann::json event) {
    event["frame"] = Time::frameCount();
    event["gameTime"] = Time::timeAsDouble();
    event["utc"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    auto path = AppFolder::get() / "analytics.jsonl";
    std::ofstream out(path, std::ios::app);
    if (out) out << event.dump() << '\n';
    if (!out) {
        if (!g_failed) Log::warn("could not append to {}; analytics events are dropped", path.string());
        g_failed = true;
        return;
    }
    g_failed = false;
}

void GameAnalytics::initialize() {
    if (g_gaInitialized) return;
    g_gaInitialized = true;
    EventLog::append({{"sdk", "GameAnalytics"}, {"event", "initialize"}});
}

bool GameAnalytics::isInitialized() {
    return g_gaInitialized;
}

void GameAnalytics::newProgressionEvent(ProgressionStatus status, const std::string& p1,
                                        const std::string& p2) {
    const char* s = status == ProgressionStatus::Start      ? "Start"
                    : status == ProgressionStatus::Complete ? "Complete"
                                                            : "Fail";
    nlohmann::json e{
        {"sdk", "GameAnalytics"}, {"event", "progression"}, {"status", s}, {"progression01", p1}};
    if (!p2.empty()) e["progression02"] = p2;
    EventLog::append(std::move(e));
}

}  // namespace eng
