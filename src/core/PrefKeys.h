#pragma once
// Every key of the preferences store the game uses, in one place.
#include <map>
#include <string>

namespace game {

class PrefKeys {
public:
    enum class Setting { Joystick = 0, Vibration = 1, Sound = 2 };

    static inline const std::string TUTURIAL = "Tutorial";
    static inline const std::string ISRESETED = "Reseted";
    static inline const std::string COLLECTEDCOIN = "CollectedCoin";
    static inline const std::string LEVEL = "Level";
    static inline const std::string COIN = "Coin";
    static inline const std::string SKIN = "Skin";
    static inline const std::string CHOSSEDSKIN = "ChossedSkin";
    static inline const std::string UPGRADE = "Upgrade";
    static inline const std::string COLLECTEDGOBLIN = "CollectedGoblin";
    static inline const std::string COLLECTEDJUICE = "CollectedJuice";
    static inline const std::string GENERATEDJUICE = "GeneratedJuice";
    // Setting states: keys of their own, distinct from every other key.
    static inline const std::string JOYSTICK_STATE = "JoystickState";
    static inline const std::string VIBRATION_STATE = "VibrationState";
    static inline const std::string SOUND_STATE = "SoundState";

    static inline const std::map<Setting, std::string> SettingPrefDictionary = {
        {Setting::Vibration, VIBRATION_STATE},
        {Setting::Sound, SOUND_STATE},
    };

    // Throws std::out_of_range for Setting::Joystick, which has no entry.
    static const std::string& GetSettingPrefKey(Setting setting) { return SettingPrefDictionary.at(setting); }

    // A base key followed by a decimal index with no separator: Composite("Upgrade", 2) is "Upgrade2".
    static std::string Composite(const std::string& base, int index) { return base + std::to_string(index); }
};

}  // namespace game
