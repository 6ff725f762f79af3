#pragma once
// The two switches of the gear menu, sound and vibration, over their stored setting states.
// A state that was never stored counts as on, so a fresh install starts audible and buzzing;
// a stored 1 is on and any other stored value is off (a stored 0 is how "off" is kept).
#include "core/PrefKeys.h"

namespace game {

class SettingSwitch {
public:
    // Only Setting::Sound and Setting::Vibration have stored states; Joystick reads as off.
    static bool IsOn(PrefKeys::Setting setting);
    // Stores 1 or 0 through SaveData.SaveSettingState (straight into the store without it).
    static void Set(PrefKeys::Setting setting, bool on);
};

}  // namespace game
