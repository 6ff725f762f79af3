/*
 * Gives each table entry its own audio source in awake, then plays entries by name through Find,
 * which also logs unknown names. awake must run before the named plays, since they do nothing for
 * an entry without a Source. A timed play hands its source to the StopAudio routine, which fades,
 * stops and restores it.
 */
#include "presentation/SfxManager.h"

#include <algorithm>
#include <cmath>

#include "presentation/SettingSwitch.h"

namespace game {

void SfxManager::awake() {
    mixerController = getComponent<MixerController>();
    // Only the routing depends on the mixer, so the sources are still made without it.
    if (!mixerController)
        eng::Log::error("SfxManager on '{}' has no MixerController beside it; sounds play unrouted", name());
    for (Sounds& s : soundsArray) {
        auto* source = gameObject().addComponent<eng::AudioSource>();
        source->setClip(s.Clip);
        source->setVolume(s.Volume);
        source->setPitch(s.Pitch);
        source->setPlayOnAwake(s.PlayOnAwake);
        source->setLoop(s.loop);
        s.Source = source;
        if (auto* mixer = mixerController.get()) mixer->SetMixer(MixerController::SoundType::effect, source);
    }
}

void SfxManager::start() {
    // The stored rule is "1 is on"; a state never stored counts as on as well, so a fresh
    // install is not silent (a stored 0 still silences the game).
    if (auto* mixer = mixerController.get())
        mixer->RestrictMaster(SettingSwitch::IsOn(PrefKeys::Setting::Sound));
}

// The result points into soundsArray, so it must not be kept across a change to the table's size.
Sounds* SfxManager::Find(std::string_view clipName) {
    for (Sounds& s : soundsArray)
        if (s.name == clipName) return &s;
    if (_unknownNames.emplace(clipName).second)
        eng::Log::warn("SfxManager: no sound called '{}'; nothing is played", clipName);
    return nullptr;
}

void SfxManager::Play(const std::string& clipName) {
    if (Sounds* s = Find(clipName))
        if (auto* source = s->Source.get()) source->play();
}

void SfxManager::Play(const std::string& clipName, float duration) {
    Sounds* s = Find(clipName);
    eng::AudioSource* source = s ? s->Source.get() : nullptr;
    if (!source) return;
    source->play();
    // A NaN or infinite duration has no usable end, so it becomes 0 and the fade follows at once.
    startRoutine(StopAudio(Ref<eng::AudioSource>(source), std::isfinite(duration) ? duration : 0.0f));
}

// Holds the source by Ref and looks it up again after each wait, because it may be destroyed while
// the routine sleeps.
Routine SfxManager::StopAudio(Ref<eng::AudioSource> src, float duration) {
    co_await eng::WaitForSeconds{duration};
    if (!src.get()) co_return;
    const float w = src.get()->volume();
    float t = 0.0f;
    while (t <= 1.0f) {
        eng::AudioSource* source = src.get();
        if (!source) co_return;
        // Fades in a straight line from the volume found at the start: with w = 0.8 and t = 0.25
        // this sets 0.6.
        source->setVolume(w * (1.0f - std::clamp(t, 0.0f, 1.0f)));
        t += eng::Time::deltaTime();
        co_await eng::WaitNextFrame{};
    }
    if (eng::AudioSource* source = src.get()) {
        // The loop can end a little above zero volume, so the source is stopped outright. The
        // volume comes back only after that, ready for the next play and without a burst of sound.
        source->stop();
        source->setVolume(w);
    }
}

void SfxManager::PlayOneShot(const std::string& clipName) {
    if (Sounds* s = Find(clipName))
        if (auto* source = s->Source.get()) source->playOneShot(s->Clip);
}

// Plays the table's clip on the caller's source, not on the entry's own. A null source with a
// valid index does nothing and logs nothing.
void SfxManager::PlayOneShot(eng::AudioSource* source, int soundIndex) {
    if (soundIndex < 0 || soundIndex >= static_cast<int>(soundsArray.size())) {
        if (_unknownIndices.insert(soundIndex).second)
            eng::Log::warn("SfxManager: sound index {} is outside the table of {}; nothing is played",
                           soundIndex, soundsArray.size());
        return;
    }
    if (source) source->playOneShot(soundsArray[static_cast<std::size_t>(soundIndex)].Clip);
}

// Changes only the mixer; the stored sound setting stays as it was, and start reads that one.
void SfxManager::RestrictSounds(bool active) {
    if (auto* mixer = mixerController.get()) mixer->RestrictMaster(active);
}

void SfxManager::RegisterToMixer(eng::AudioSource* source, MixerController::SoundType type) {
    if (auto* mixer = mixerController.get()) mixer->SetMixer(type, source);
}

}  // namespace game
