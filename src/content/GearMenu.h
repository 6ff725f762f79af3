#pragma once
// The gear menu: a gear button at the HUD's top right (or Escape) opens a small panel with the
// sound and vibration switches and "Reset progress", which asks once more before it wipes the
// saved progress. The switches are stored settings (SettingSwitch), so they survive a restart;
// the sound switch also sets the master volume at once (SfxManager.RestrictSounds).
//
// Resetting keeps the two settings: the whole-game reset empties every saved value, and the
// menu writes the switches back right after it, before the scene is built again.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class GameObject;
class Text;
class Transform;
}  // namespace eng

namespace game {
class SfxManager;
}

namespace content {

class GearMenu : public eng::Component {
public:
    eng::Ref<eng::GameObject> panel;         // the whole menu, dimming the screen behind it
    eng::Ref<eng::GameObject> choices;       // the menu's buttons
    eng::Ref<eng::GameObject> confirmPanel;  // the confirm step of the reset, in their place
    eng::Ref<eng::Text> soundLabel;
    eng::Ref<eng::Text> vibrationLabel;
    eng::Ref<game::SfxManager> sfx;

    void start() override;
    void update() override;

    bool IsOpen() const;
    bool IsConfirming() const;
    void Open();
    void Close();
    void ToggleSound();
    void ToggleVibration();
    void AskReset();
    void CancelReset();
    void ConfirmReset();

private:
    void Refresh();
    bool _ready = false;
};

// Builds the menu as the last child of the canvas (drawn over the HUD and the screens) and its
// gear button on the HUD (shown once the round has started), and returns the menu.
GearMenu* buildGearMenu(eng::Transform& canvas, eng::Transform& hud, game::SfxManager* sfx);

}  // namespace content
