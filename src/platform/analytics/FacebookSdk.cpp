/*
 * Stores the frame of the first init() and compares it with the current frame: init in frame 100
 * reads as not ready during 100 and ready from 101.
 */
#include "platform/analytics/FacebookSdk.h"

#include <optional>

#include "platform/analytics/EventLog.h"
#include "platform/base/Log.h"
#include "platform/base/StaticReset.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
// Empty means init() has not been called, so one value holds both the request and its time.
std::optional<std::int64_t> g_initFrame;  // the frame init() was called in
const StaticReset g_reset{[] { g_initFrame.reset(); }};
}  // namespace

void FacebookSdk::init() {
    if (g_initFrame) return;
    g_initFrame = Time::frameCount();
    EventLog::append({{"sdk", "Facebook"}, {"event", "initialize"}});
}

bool FacebookSdk::isInitialized() {
    return g_initFrame && Time::frameCount() > *g_initFrame;
}

void FacebookSdk::activateApp() {
    if (!isInitialized()) {
        Log::warn("Facebook: activateApp before the SDK is initialised; ignored");
        return;
    }
    EventLog::append({{"sdk", "Facebook"}, {"event", "activateApp"}});
}

}  // namespace eng
