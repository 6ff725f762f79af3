#pragma once
// The app-events facade (Facebook): initialisation and app activations, written to the offline
// event log. Like the real SDK, initialisation finishes later than the call: here at the next
// frame, so callers see the same "asked but not ready yet" window.
#include <cstdint>

namespace eng {

class FacebookSdk {
public:
    // Asks the SDK to initialise (logged); a second call while one is under way does nothing.
    static void init();
    // True from the frame after init() was first called.
    static bool isInitialized();
    // Logs an app activation; ignored (with a log line) before the SDK is initialised.
    static void activateApp();
};

}  // namespace eng
