/*
 * Holds the settings of one sound source and passes them to the audio engine, which does the
 * playing. play() keeps a single main voice whose id is in main_, while playOneShot() starts
 * voices that are tracked only by the source's id. Setters store the value first and then update
 * voices already running, so it also holds for the next start. Enabling queues a request that the
 * engine answers at the end of the frame through playIfAwake().
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace eng {

void AudioSource::setVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    pushSettings();
}

void AudioSource::setPitch(float p) {
    pitch_ = std::clamp(p, 0.0f, 3.0f);
    pushSettings();
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    // Uses current(), not get(), so changing a setting never creates an engine.
    if (AudioEngine* a = AudioEngine::current(); a && main_) a->setVoiceLoop(main_, loop);
}

void AudioSource::setMute(bool mute) {
    mute_ = mute;
    pushSettings();
}

void AudioSource::setOutputAudioMixerGroup(AudioMixerGroup* group) {
    group_ = group;
    pushSettings();
}

void AudioSource::pushSettings() {
    if (AudioEngine* a = AudioEngine::current()) a->updateSource(id(), volume_, pitch_, mute_, group_);
}

void AudioSource::play() {
    if (!clip_) {
        Log::warn("audio source '{}' has no clip to play", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warn("audio source '{}' is disabled and cannot play '{}'", name(), clip_->name());
        return;
    }
    AudioEngine& a = AudioEngine::get();
    // Playing again restarts the main voice; one-shots from this source carry on.
    if (main_) a.stopVoice(main_);
    AudioEngine::VoiceStart s;
    s.clip = clip_;
    s.source = id();
    s.volume = volume_;
    s.pitch = pitch_;
    s.loop = loop_;
    s.mute = mute_;
    s.group = group_;
    s.startSeconds = startTime_;
    // A start time set beforehand serves one play() only; the next begins at 0.
    startTime_ = 0.0f;
    main_ = a.startVoice(s);
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip) {
        Log::warn("audio source '{}': playOneShot without a clip", name());
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::warn("audio source '{}' is disabled and cannot play '{}'", name(), clip->name());
        return;
    }
    AudioEngine::VoiceStart s;
    s.clip = std::move(clip);
    s.source = id();
    s.volume = volume_;
    s.volumeScale = volumeScale;
    s.pitch = pitch_;
    s.mute = mute_;
    s.oneShot = true;
    s.group = group_;
    AudioEngine::get().startVoice(s);
}

void AudioSource::stop() {
    // Stops by source id, so one-shots end together with the main voice.
    if (AudioEngine* a = AudioEngine::current()) a->stopSource(id());
    main_ = 0;
}

bool AudioSource::isPlaying() const {
    return voiceCount() > 0;
}

float AudioSource::time() const {
    AudioEngine* a = AudioEngine::current();
    if (!a || !main_) return 0.0f;
    return static_cast<float>(a->voiceTime(main_).value_or(0.0));
}

void AudioSource::setTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    AudioEngine* a = AudioEngine::current();
    // main_ can still hold the id of a voice that ran out, so the engine is asked; if it has
    // ended, the time is kept for the next play().
    if (a && main_ && a->isVoicePlaying(main_))
        a->setVoiceTime(main_, seconds);
    else
        startTime_ = seconds;
}

int AudioSource::voiceCount() const {
    AudioEngine* a = AudioEngine::current();
    return a ? a->sourceVoiceCount(id()) : 0;
}

void AudioSource::onEnable() {
    if (!playOnAwake_ && clip_) return;  // known now: nothing to do
    // A source without a clip is queued too, as its clip may be set before the frame ends.
    awakePending_ = true;
    AudioEngine::get().requestAwakePlay(this);
}

void AudioSource::playIfAwake() {
    if (!awakePending_) return;
    // Enabling, disabling and enabling again within a frame queues two requests; clearing the flag
    // lets only the first one play.
    awakePending_ = false;
    if (playOnAwake_ && clip_ && isActiveAndEnabled()) play();
}

void AudioSource::onDisable() {
    awakePending_ = false;
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

}  // namespace eng
