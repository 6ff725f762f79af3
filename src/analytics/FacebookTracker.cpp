/*
 * Starts the SDK from awake, or from a resume if awake did not, and reports an activation on each
 * resume. initCalled stops this component calling init again while initialisation is still
 * pending.
 */
#include "analytics/FacebookTracker.h"

#include "platform/analytics/FacebookSdk.h"

namespace game {

void FacebookTracker::awake() {
    if (!instance) {
        instance = this;
        eng::dontDestroyOnLoad(gameObject());
    } else {
        eng::destroy(&gameObject());  // at the end of the frame; the SDK check below still runs
    }
    if (!eng::FacebookSdk::isInitialized() && !initCalled) {
        eng::FacebookSdk::init();
        initCalled = true;
    }
}

void FacebookTracker::onApplicationPause(bool paused) {
    eng::Log::debug("FacebookTracker: application {}", paused ? "paused" : "resumed");
    if (paused) return;
    if (eng::FacebookSdk::isInitialized()) {
        eng::FacebookSdk::activateApp();
        return;
    }
    if (!initCalled) {
        eng::FacebookSdk::init();
        initCalled = true;
    }
    // Initialisation may not have finished yet, so the activation is left to a routine that waits
    // for it.
    startRoutine(ActivateEvent());
}

Routine FacebookTracker::ActivateEvent() {
    co_await eng::WaitUntil{[] { return eng::FacebookSdk::isInitialized(); }};
    eng::FacebookSdk::activateApp();
}

}  // namespace game
