#pragma once
// The general-analytics facade (Firebase): the dependency check and the collection switch,
// written to the offline event log.
//
// The real SDK runs the dependency check on a worker thread and calls back from there. Here the
// check completes on the main thread at the next frame: callers poll the returned check (a
// routine waiting on isCompleted()), so the continuation runs a frame later on the main thread
// and no lock is needed.
#include <cstdint>

namespace eng {

class FirebaseSdk {
public:
    enum class DependencyStatus { Available, UnavailableOther };

    class DependencyCheck {
    public:
        explicit DependencyCheck(std::int64_t startFrame) : startFrame_(startFrame) {}
        bool isCompleted() const;
        // Available once completed (everything the SDK needs is in the build).
        DependencyStatus result() const;

    private:
        std::int64_t startFrame_;
    };

    static DependencyCheck checkAndFixDependenciesAsync();
    static void setAnalyticsCollectionEnabled(bool enabled);
    static bool analyticsCollectionEnabled();
};

}  // namespace eng
