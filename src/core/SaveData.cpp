#include "core/SaveData.h"

#include "platform/storage/Prefs.h"

namespace game {
using eng::Prefs;

void SaveData::awake() {
    if (registerAsService(this)) eng::dontDestroyOnLoad(gameObject());
}

void SaveData::SaveLevelFinished() {
    int level = GetLevel();
    Prefs::setInt(PrefKeys::LEVEL, level < _levelsCount ? level + 1 : 1);
}

void SaveData::SaveCoin(int amount) {
    Prefs::setInt(PrefKeys::COIN, amount);
}
int SaveData::GetCoin() {
    return Prefs::getInt(PrefKeys::COIN);
}

int SaveData::GetLevel() {
    if (!Prefs::hasKey(PrefKeys::LEVEL)) Prefs::setInt(PrefKeys::LEVEL, 1);
    return Prefs::getInt(PrefKeys::LEVEL);
}

void SaveData::SaveSkin(int i) {
    Prefs::setInt(PrefKeys::Composite(PrefKeys::SKIN, i), 1);
}
int SaveData::GetSkin(int i) {
    return Prefs::getInt(PrefKeys::Composite(PrefKeys::SKIN, i));
}
void SaveData::Delete() {
    Prefs::deleteAll();
}
void SaveData::SaveValue(const std::string& pref, int i) {
    Prefs::setInt(pref, i);
}
int SaveData::GetValue(const std::string& pref) {
    return Prefs::getInt(pref);
}
void SaveData::SetManualLevel(int manualLoadIndex) {
    Prefs::setInt(PrefKeys::LEVEL, manualLoadIndex);
}

void SaveData::SaveSettingState(PrefKeys::Setting setting, int state) {
    Prefs::setInt(PrefKeys::GetSettingPrefKey(setting), state);
}

int SaveData::GetSettingState(PrefKeys::Setting setting) {
    return Prefs::getInt(PrefKeys::GetSettingPrefKey(setting));
}

void SaveData::SaveUpgradeNum(const std::string& upgradeName) {
    Prefs::setInt(upgradeName, Prefs::getInt(upgradeName) + 1);
}

int SaveData::GetUpgradeNum(const std::string& upgradeName) {
    return Prefs::getInt(upgradeName);
}
void SaveData::DeleteValue(const std::string& Value) {
    Prefs::deleteKey(Value);
}

}  // namespace game
