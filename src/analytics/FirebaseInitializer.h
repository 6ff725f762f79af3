#pragma once
// Enables the general-analytics collection once the SDK's dependency check completes, whatever
// its result. Survives scene loads; a copy made by a reloaded scene takes over (the newest one
// is kept).
//
// The real SDK finishes the check on a worker thread and continues there; our facade finishes
// it on the main thread a frame later, and this component's routine continues then. The
// continuation touches no game state either way.
#include "core/GameObjects.h"

namespace game {

class FirebaseInitializer : public Component {
public:
    static inline Ref<FirebaseInitializer> instance;

    void awake() override;
    void start() override;

private:
    Routine EnableWhenChecked();
};

}  // namespace game
