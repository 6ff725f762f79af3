/*
 * Registers itself in awake, then start launches the routine that waits for the dependency check.
 */
#include "analytics/FirebaseInitializer.h"

#include "analytics/AnalyticsHandOver.h"
#include "platform/analytics/FirebaseSdk.h"

namespace game {

void FirebaseInitializer::awake() {
    AnalyticsHandOver::TakeOver(instance, this);
}

void FirebaseInitializer::start() {
    startRoutine(EnableWhenChecked());
}

Routine FirebaseInitializer::EnableWhenChecked() {
    const eng::FirebaseSdk::DependencyCheck check = eng::FirebaseSdk::checkAndFixDependenciesAsync();
    // The lambda holds its own copy of check, so the condition does not refer to the routine's
    // local.
    co_await eng::WaitUntil{[check] { return check.isCompleted(); }};
    eng::FirebaseSdk::setAnalyticsCollectionEnabled(true);  // whatever check.result() says
}

}  // namespace game
