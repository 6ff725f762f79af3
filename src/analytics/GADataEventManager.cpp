/*
 * Turns the round start and end reports of GameEvents into progression events. The first instance
 * joins both in awake and stays across scene loads.
 */
#include "analytics/GADataEventManager.h"

#include "core/GameEvents.h"
#include "platform/analytics/GameAnalytics.h"

namespace game {
using eng::GameAnalytics;

void GADataEventManager::awake() {
    // A duplicate must return here: destruction waits for the end of the frame, and joining as
    // well would send each report twice.
    if (instance) {
        eng::destroy(&gameObject());
        return;
    }
    instance = this;
    eng::dontDestroyOnLoad(gameObject());
    GameEvents::OnRoundStartReport.join(this, "GAStartEvent",
                                        [this](const std::string& level) { GAStartEvent(level); });
    GameEvents::OnRoundEndReport.join(
        this, "GACompleteEvent", [this](const std::string& level, bool won) { GACompleteEvent(level, won); });
}

void GADataEventManager::GAStartEvent(const std::string& _levelIndex) {
    GameAnalytics::newProgressionEvent(GameAnalytics::ProgressionStatus::Start,
                                       "Started Level: " + _levelIndex);
}

// A lost round is also sent as Complete; only the last argument differs, so losing level "3" sends
// "Completed Level: 3" with "Lost".
void GADataEventManager::GACompleteEvent(const std::string& _levelIndex, bool winRound) {
    GameAnalytics::newProgressionEvent(GameAnalytics::ProgressionStatus::Complete,
                                       "Completed Level: " + _levelIndex, winRound ? "Won" : "Lost");
}

void GADataEventManager::NewSkin(int index, int price) {
    GameAnalytics::newDesignEvent("NewSkin:" + std::to_string(index), price);
}

}  // namespace game
