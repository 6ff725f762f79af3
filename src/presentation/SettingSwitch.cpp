/*
 * Maps each setting to its storage key and reads or writes its on/off state there; a setting
 * without a key reads as off and is never written.
 */
#include "presentation/SettingSwitch.h"

#include <set>

#include "core/SaveData.h"
#include "platform/storage/Prefs.h"

namespace game {
namespace {

const std::string* keyOf(PrefKeys::Setting setting) {
    auto it = PrefKeys::SettingPrefDictionary.find(setting);
    // Points into the dictionary itself, so it is good only while that entry exists.
    return it == PrefKeys::SettingPrefDictionary.end() ? nullptr : &it->second;
}

// A stored state other than 0 or 1 reads as off; said once per key and value.
void reportOdd(const std::string& key, int value) {
    static std::set<std::pair<std::string, int>> reported;
    static const StaticReset reset{[] { reported.clear(); }};
    if (reported.emplace(key, value).second)
        eng::Log::warn("setting '{}' holds {}, which is neither 0 (off) nor 1 (on); it counts as off", key,
                       value);
}

}  // namespace

bool SettingSwitch::IsOn(PrefKeys::Setting setting) {
    const std::string* key = keyOf(setting);
    if (!key) return false;
    // Tested before the read, so that a state never stored is told apart from a stored 0.
    if (!eng::Prefs::hasKey(*key)) return true;
    const int state = eng::Prefs::getInt(*key);
    if (state != 0 && state != 1) reportOdd(*key, state);
    return state == 1;
}

void SettingSwitch::Set(PrefKeys::Setting setting, bool on) {
    const std::string* key = keyOf(setting);
    if (!key) return;
    // The save object goes first when there is one; the direct write keeps the switch working
    // without it.
    if (SaveData* save = SaveData::Instance.get())
        save->SaveSettingState(setting, on ? 1 : 0);
    else
        eng::Prefs::setInt(*key, on ? 1 : 0);
}

}  // namespace game
