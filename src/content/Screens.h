#pragma once
// The game scene's panels over the HUD: the start panel ("Tap to start"), the store panel, the
// coin flight to the counter, the win panel; and the wiring of the UI manager, the coin flight
// and the level bar to them.
#include "content/Hud.h"
#include "content/StorePanel.h"

namespace game {
class LevelProgress;
class MoneyCollectionVfx;
class UiManager;
}  // namespace game

namespace content {

struct ScreenParts {
    eng::GameObject* startPanel = nullptr;
    eng::GameObject* winPanel = nullptr;
    eng::GameObject* levelComplete = nullptr;  // the banner of the level's end
    eng::Text* winCoins = nullptr;
    StorePanelParts store;
    game::MoneyCollectionVfx* coinFlight = nullptr;
};

// Built on the HUD's canvas, after the HUD; the loading panel is moved above them.
ScreenParts buildScreens(const HudParts& hud);

void wireUiManager(game::UiManager& ui, const HudParts& hud, const ScreenParts& screens);
void wireLevelBar(game::LevelProgress& progress, const HudParts& hud);

}  // namespace content
