/*
 * Registers the newest component, then initialises the SDK on every awake, reloads included.
 */
#include "analytics/GAInitializer.h"

#include "analytics/AnalyticsHandOver.h"
#include "platform/analytics/GameAnalytics.h"

namespace game {

void GAInitializer::awake() {
    AnalyticsHandOver::TakeOver(instance, this);
    eng::GameAnalytics::initialize();
}

}  // namespace game
