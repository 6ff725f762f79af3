#pragma once
// AudioEngine: the software mixer, an engine module. It owns the mixers and every playing
// voice (one clip being played, with volume, pitch, loop and an output group). AudioSources
// start and steer voices; the device side pulls interleaved stereo float samples from mix().
//
// Clock: voices follow real time, not the game clock, so time scale and pauses of the game
// clock do not bend sounds. With a device attached, mix() is the clock: every frame it writes
// moves the voices on. Without one (headless), the voices are moved on at the end of each
// frame by the frame's unscaled time, so tests can see what plays and where it is.
//
// Threads: the device calls mix() from its own thread. One mutex guards the voice list; the
// main thread holds it only for short edits (start, stop, a parameter), mix() holds it while
// it fills one buffer. Group volumes are atomics read without the lock. Nothing in mix()
// allocates.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/runtime/Runtime.h"
#include "platform/scene/Ref.h"

namespace eng {

class AudioSource;

class AudioEngine final : public EngineModule {
public:
    using VoiceId = std::uint64_t;
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr int kChannels = 2;

    AudioEngine();
    ~AudioEngine() override;

    // The running engine's audio engine, made on first use.
    static AudioEngine& get();
    // The running engine's audio engine if one was made.
    static AudioEngine* current();

    // The default mixer ("Mixer"), with its "Master" group. Sources with no output group play
    // through its master.
    AudioMixer& mixer() { return *mixers_.front(); }
    AudioMixer& createMixer(std::string name);
    AudioMixer* findMixer(std::string_view name) const;

    // --- Voices (AudioSource uses these; tests read them) ---
    struct VoiceStart {
        AudioClipPtr clip;
        std::uint64_t source = 0;  // the owner's id; 0 for none
        float volume = 1.0f;       // the source's volume
        float volumeScale = 1.0f;  // a one-shot's own scale
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        bool oneShot = false;
        const AudioMixerGroup* group = nullptr;
        double startSeconds = 0.0;
    };
    // Returns 0 (with a log line) when there is no clip.
    VoiceId startVoice(const VoiceStart& start);
    void stopVoice(VoiceId id);
    // Stops every voice of a source; returns how many.
    int stopSource(std::uint64_t source);
    bool isVoicePlaying(VoiceId id) const;
    // Position in seconds; empty when the voice has ended.
    std::optional<double> voiceTime(VoiceId id) const;
    void setVoiceTime(VoiceId id, double seconds);
    void setVoiceLoop(VoiceId id, bool loop);
    // Applies a source's live settings to all its voices (one-shots keep their own scale).
    void updateSource(std::uint64_t source, float volume, float pitch, bool mute,
                      const AudioMixerGroup* group);
    int sourceVoiceCount(std::uint64_t source) const;

    struct VoiceInfo {
        VoiceId id = 0;
        std::uint64_t source = 0;
        std::string clip;
        double time = 0.0;  // seconds into the clip
        double length = 0.0;
        float volume = 1.0f;  // source volume x one-shot scale
        float pitch = 1.0f;
        bool loop = false;
        bool oneShot = false;
        bool mute = false;
        std::string group;  // path of the output group
        float gain = 1.0f;  // everything applied: volume, mute and the group chain
    };
    // Every playing voice, oldest first.
    std::vector<VoiceInfo> voices() const;
    std::size_t voiceCount() const;
    bool isClipPlaying(std::string_view clipName) const;

    // Most voices at once; starting one more ends the oldest one-shot (or the oldest voice).
    void setMaxVoices(std::size_t n);
    std::size_t maxVoices() const { return maxVoices_; }

    // --- Device side ---
    // From now on mix() drives the voices at this output rate. `closeDevice` must stop the
    // device's calls into mix() and return only when none is running (SDL_CloseAudioDevice
    // does); it runs at shutdown, before this module goes away. It is called without the
    // voice lock held, so a mix() waiting for the lock can finish.
    void attachDevice(int sampleRate = kSampleRate, std::function<void()> closeDevice = {});
    // Runs the close function (if any); the frame loop becomes the clock again.
    void detachDevice();
    bool hasDevice() const;
    // Fills `frames` interleaved stereo frames and moves the voices on. Safe from any thread.
    void mix(float* out, int frames);
    // Moves the voices on by this many seconds without producing sound (the headless clock).
    void advance(double seconds);

    // AudioSource: a play-on-awake source asks to be started at the end of this frame, when
    // whoever made it has set its clip.
    void requestAwakePlay(AudioSource* source);

    void onEndOfFrame() override;
    void onShutdown() override;

private:
    struct Voice {
        VoiceId id = 0;
        std::uint64_t source = 0;
        AudioClipPtr clip;
        double position = 0.0;  // in clip frames
        float volume = 1.0f;
        float volumeScale = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool mute = false;
        bool oneShot = false;
        const AudioMixerGroup* group = nullptr;
        float lastGain = -1.0f;  // gain at the end of the last mixed buffer; < 0 before the first
        bool ended = false;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    float gainOf(const Voice& v) const;
    // Moves one voice on by `frames` of its clip; marks it ended at the end of a one-time clip.
    static void step(Voice& v, double frames);
    void removeEnded();

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::size_t maxVoices_ = 64;
    int deviceRate_ = 0;  // 0: no device
    std::function<void()> closeDevice_;
    std::vector<std::unique_ptr<AudioMixer>> mixers_;
    std::vector<Ref<AudioSource>> awakePlays_;
};

}  // namespace eng
