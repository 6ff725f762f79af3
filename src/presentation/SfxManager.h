#pragma once
// The table of named sounds: one audio source per entry on this object, all routed through
// the mixer's effects group, played by name (first entry of that name) with an optional
// timed fade-out. Nothing in the game rules plays a sound; scene bindings call these.
//
// A name that is not in the table, or an index outside it, plays nothing and is logged once
// (per name, per index). The master volume follows the stored sound setting when the manager
// starts; a setting that was never stored counts as on.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameObjects.h"
#include "presentation/MixerController.h"
#include "presentation/Sounds.h"

namespace game {

class SfxManager : public Component {
public:
    std::vector<Sounds> soundsArray;
    Ref<game::MixerController> mixerController;

    void awake() override;
    void start() override;

    void Play(const std::string& clipName);
    // Plays, and after `duration` seconds fades the source out over about one second.
    void Play(const std::string& clipName, float duration);
    void PlayOneShot(const std::string& clipName);
    void PlayOneShot(eng::AudioSource* source, int soundIndex);
    void RestrictSounds(bool active);

    // The first entry of that name, or null (logged once per name). For scene bindings.
    Sounds* Find(std::string_view clipName);

private:
    void RegisterToMixer(eng::AudioSource* source, MixerController::SoundType type);
    Routine StopAudio(Ref<eng::AudioSource> src, float duration);

    std::set<std::string, std::less<>> _unknownNames;
    std::set<int> _unknownIndices;
};

}  // namespace game
