/*
 * Reads and writes small integers in the preferences store. Setters store the number as given, and
 * the range is applied on reading, through ValidatedPrefs with the level count; setting states are
 * the exception and are read raw. The level has its own rules: it starts at 1 and wraps to 1 after
 * the last.
 */
#include "core/SaveData.h"

#include "core/ValidatedPrefs.h"
#include "platform/storage/Prefs.h"

namespace game {
using eng::Prefs;

void SaveData::awake() {
    if (registerAsService(this)) eng::dontDestroyOnLoad(gameObject());
}

void SaveData::SaveLevelFinished() {
    // A stored level outside 1 .. the count (an edited file, or SetManualLevel past the end)
    // wraps to 1, as the last level does.
    const int stored = Prefs::getInt(PrefKeys::LEVEL, 1);
    // With _levelsCount 5, a stored 4 becomes 5, while 5, 0 and 9 become 1. The test uses the raw
    // number, because GetLevel returns one that has already been validated.
    if (stored < 1 || stored >= _levelsCount) {
        Prefs::setInt(PrefKeys::LEVEL, 1);
        return;
    }
    Prefs::setInt(PrefKeys::LEVEL, GetLevel() + 1);
}

int SaveData::NextLevel(int level) const {
    return level < 1 || level >= _levelsCount ? 1 : level + 1;
}

void SaveData::SaveCoin(int amount) {
    Prefs::setInt(PrefKeys::COIN, amount);
}
int SaveData::GetCoin() {
    return ValidatedPrefs::Get(PrefKeys::COIN, _levelsCount);
}

int SaveData::GetLevel() {
    // This read can also write: a missing level is stored as 1, so the key exists from then on.
    if (!Prefs::hasKey(PrefKeys::LEVEL)) Prefs::setInt(PrefKeys::LEVEL, 1);
    return ValidatedPrefs::Get(PrefKeys::LEVEL, _levelsCount, 1);
}

void SaveData::SaveSkin(int i) {
    Prefs::setInt(PrefKeys::Composite(PrefKeys::SKIN, i), 1);
}
int SaveData::GetSkin(int i) {
    return ValidatedPrefs::Get(PrefKeys::Composite(PrefKeys::SKIN, i), _levelsCount);
}
void SaveData::Delete() {
    Prefs::deleteAll();
}
void SaveData::SaveValue(const std::string& pref, int i) {
    Prefs::setInt(pref, i);
}
int SaveData::GetValue(const std::string& pref) {
    // Goes through GetLevel so that a missing level is stored as 1 here too.
    if (pref == PrefKeys::LEVEL) return GetLevel();
    return ValidatedPrefs::Get(pref, _levelsCount);
}
void SaveData::SetManualLevel(int manualLoadIndex) {
    Prefs::setInt(PrefKeys::LEVEL, manualLoadIndex);
}

void SaveData::SaveSettingState(PrefKeys::Setting setting, int state) {
    // For Joystick the key lookup throws before the store is touched.
    Prefs::setInt(PrefKeys::GetSettingPrefKey(setting), state);
}

int SaveData::GetSettingState(PrefKeys::Setting setting) {
    return Prefs::getInt(PrefKeys::GetSettingPrefKey(setting));
}

void SaveData::SaveUpgradeNum(const std::string& upgradeName) {
    ValidatedPrefs::Add(upgradeName, 1, _levelsCount);
}

int SaveData::GetUpgradeNum(const std::string& upgradeName) {
    return ValidatedPrefs::Get(upgradeName, _levelsCount);
}
void SaveData::DeleteValue(const std::string& Value) {
    Prefs::deleteKey(Value);
}

}  // namespace game
