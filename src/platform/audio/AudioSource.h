#pragma once
// AudioSource: plays clips from a scene object. One main voice (play/stop, loop, time) plus
// any number of overlapping one-shots; volume, pitch, mute and the output group apply live to
// all of them. With no output group the source plays through the default mixer's Master.
//
// Play on awake: a source with the flag starts its clip when it is enabled (each time, as on
// first activation). The start is taken at the end of the frame, so code that adds the source
// and then sets clip and flag in the same frame still gets it played. Disabling or destroying
// the source stops everything it plays.
#include <cstdint>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/scene/Component.h"

namespace eng {

class AudioMixerGroup;

class AudioSource : public Component {
public:
    AudioClipPtr clip() const { return clip_; }
    // Changing the clip does not touch what is playing; the next play() uses it.
    void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }

    float volume() const { return volume_; }
    void setVolume(float v);  // clamped to 0..1
    float pitch() const { return pitch_; }
    void setPitch(float p);  // clamped to 0..3; 1 = as recorded, 2 = an octave up and twice as fast
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    bool mute() const { return mute_; }
    void setMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool v) { playOnAwake_ = v; }
    AudioMixerGroup* outputAudioMixerGroup() const { return group_; }
    void setOutputAudioMixerGroup(AudioMixerGroup* group);

    // Plays the clip from the start (or from setTime's value), replacing the main voice.
    void play();
    // Plays a clip once, on top of whatever this source plays; volume = source volume x scale.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);
    // Stops the main voice and every one-shot.
    void stop();
    // The main voice or any one-shot is sounding.
    bool isPlaying() const;
    // Seconds into the main voice's clip (0 when it is not playing).
    float time() const;
    void setTime(float seconds);
    // Voices of this source sounding now (main + one-shots).
    int voiceCount() const;

    // AudioEngine: the deferred play-on-awake check.
    void playIfAwake();

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    std::uint64_t id() const { return instanceId(); }
    void pushSettings();

    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    AudioMixerGroup* group_ = nullptr;
    AudioEngine::VoiceId main_ = 0;
    float startTime_ = 0.0f;
    bool awakePending_ = false;
};

}  // namespace eng
