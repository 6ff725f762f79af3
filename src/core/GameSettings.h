#pragma once
// Fixes the frame rate: 60 frames per second, no vertical sync.
#include "core/GameObjects.h"

namespace game {

class GameSettings : public Component, public eng::ServiceSingleton<GameSettings> {
public:
    void awake() override {
        if (!registerAsService(this)) return;
        eng::Time::setTargetFrameRate(60);
        eng::Time::setVSyncCount(0);
    }
};

}  // namespace game
