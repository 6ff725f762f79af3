#pragma once
// Turns the engine's per-frame call into the channel OnUpdate.
#include "core/GameObjects.h"

namespace game {

class Updater : public Component {
public:
    static inline Channel<> OnUpdate;
    void update() override {
        if (!OnUpdate.empty()) OnUpdate.raise();
    }
};

}  // namespace game
