#pragma once
// The three small service singletons beside the registry: the player's input source, the UI
// manager and the coin-collection effect.
#include "core/GameObjects.h"

namespace game {

class PlayerInput;
class UiManager;
class MoneyCollectionVfx;

class PlayerService : public Component, public eng::ServiceSingleton<PlayerService> {
public:
    Ref<game::PlayerInput> playerInput;
    void awake() override { registerAsService(this); }
};

class UIService : public Component, public eng::ServiceSingleton<UIService> {
public:
    Ref<game::UiManager> uiManager;
    void awake() override { registerAsService(this); }
};

class FxService : public Component, public eng::ServiceSingleton<FxService> {
public:
    Ref<game::MoneyCollectionVfx> MoneyCollectionVfx;
    void awake() override { registerAsService(this); }
};

}  // namespace game
