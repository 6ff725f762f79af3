#pragma once
// Initialises the app-events SDK and reports an app activation every time the app resumes
// (waiting for the SDK when it is still initialising). Survives scene loads; a copy made by a
// reloaded scene destroys its own object (the first one is kept).
#include "core/GameObjects.h"

namespace game {

class FacebookTracker : public Component {
public:
    static inline Ref<FacebookTracker> instance;

    bool initCalled = false;

    void awake() override;
    void onApplicationPause(bool paused) override;

private:
    Routine ActivateEvent();
};

}  // namespace game
