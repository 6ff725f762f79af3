#pragma once
// SaveData: the service that reads and writes the small saved values (level, coins, flags)
// in the preferences store. It survives scene loads; nothing is cached here. Reads go through
// ValidatedPrefs, so a stored value out of its range never leaves here.
#include <string>

#include "core/GameObjects.h"
#include "core/PrefKeys.h"

namespace game {

class SaveData : public Component, public eng::ServiceSingleton<SaveData> {
public:
    int _levelsCount = 5;

    void awake() override;

    void SaveLevelFinished();
    // The level that follows `level`: the next one, or 1 after the last (as SaveLevelFinished
    // counts on).
    int NextLevel(int level) const;
    void SaveCoin(int amount);
    int GetCoin();
    int GetLevel();
    void SaveSkin(int i);
    int GetSkin(int i);
    void Delete();
    void SaveValue(const std::string& pref, int i);
    int GetValue(const std::string& pref);
    void SetManualLevel(int manualLoadIndex);
    void SaveSettingState(PrefKeys::Setting setting, int state);
    int GetSettingState(PrefKeys::Setting setting);
    void SaveUpgradeNum(const std::string& upgradeName);
    int GetUpgradeNum(const std::string& upgradeName);
    void DeleteValue(const std::string& Value);
};

}  // namespace game
