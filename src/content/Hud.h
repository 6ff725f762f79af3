#pragma once
// The screen UI of the game scene: the HUD (coins, level bar, rage bar, health bar), the
// floating joystick and the loading panel.
namespace eng {
class GameObject;
class Image;
class Joystick;
class RectTransform;
class Text;
}  // namespace eng

namespace content {

struct HudParts {
    eng::GameObject* canvas = nullptr;
    eng::GameObject* hud = nullptr;
    eng::Text* coinText = nullptr;
    eng::Image* coinIcon = nullptr;
    eng::Image* levelFill = nullptr;
    eng::Text* levelText = nullptr;
    eng::Text* levelPercent = nullptr;
    eng::Image* rageFill = nullptr;
    eng::Image* healthFill = nullptr;
    // The band across the top that the counters and bars take (nothing is drawn there).
    eng::RectTransform* topBand = nullptr;
    eng::GameObject* loadingPanel = nullptr;
    eng::Joystick* joystick = nullptr;
};

HudParts buildHud();

}  // namespace content
