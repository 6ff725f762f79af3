#pragma once
// The product-analytics facade (GameAnalytics): SDK start-up and progression events, written
// to the offline event log.
#include <string>

namespace eng {

class GameAnalytics {
public:
    enum class ProgressionStatus { Start, Complete, Fail };
    // Once per run; later calls do nothing.
    static void initialize();
    static bool isInitialized();
    static void newProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02 = {});
    // A design event: an id of colon-separated parts ("NewSkin:3") and a value.
    static void newDesignEvent(const std::string& eventId, double value);
};

}  // namespace eng
