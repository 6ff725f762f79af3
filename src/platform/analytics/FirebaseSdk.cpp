/*
 * Logs the dependency check and the collection switch; a check is just its start frame, compared
 * with the current frame when polled, so copies of it agree.
 */
#include "platform/analytics/FirebaseSdk.h"

#include "platform/analytics/EventLog.h"
#include "platform/base/StaticReset.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
bool g_collection = false;
const StaticReset g_reset{[] { g_collection = false; }};
}  // namespace

bool FirebaseSdk::DependencyCheck::isCompleted() const {
    return Time::frameCount() > startFrame_;
}

FirebaseSdk::DependencyStatus FirebaseSdk::DependencyCheck::result() const {
    // UnavailableOther also means not finished yet, so test isCompleted() before trusting this
    // value.
    return isCompleted() ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
}

FirebaseSdk::DependencyCheck FirebaseSdk::checkAndFixDependenciesAsync() {
    EventLog::append({{"sdk", "Firebase"}, {"event", "checkAndFixDependencies"}});
    return DependencyCheck(Time::frameCount());
}

void FirebaseSdk::setAnalyticsCollectionEnabled(bool enabled) {
    g_collection = enabled;
    // Logged for both values and for repeated calls, not just on a change.
    EventLog::append({{"sdk", "Firebase"}, {"event", "setAnalyticsCollectionEnabled"}, {"enabled", enabled}});
}

bool FirebaseSdk::analyticsCollectionEnabled() {
    return g_collection;
}

}  // namespace eng
