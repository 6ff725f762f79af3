/*
 * Starts, steers and sums playing voices into interleaved stereo, with one mutex guarding the
 * voice list between the main thread and the device thread. startVoice() appends a voice and hands
 * out an id; later calls look voices up by that id or by their source. Stopping or running out
 * only marks a voice ended, and the main thread erases it later in startVoice() or onEndOfFrame().
 * Positions move in mix() while a device is attached and otherwise through advance() at the end of
 * the frame. find(), gainOf() and removeEnded() expect the mutex to be held already, because it is
 * not recursive.
 */
#include "platform/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/time/Time.h"

namespace eng {
namespace {
AudioEngine* g_current = nullptr;

// Leaves quiet signals untouched and bends loud ones smoothly toward +-1, so an unlucky pile
// of voices saturates softly instead of wrapping or clicking.
inline float softClip(float x) {
    constexpr float knee = 0.75f;
    const float a = std::fabs(x);
    if (a <= knee) return x;
    // The part above the knee is scaled so that the curve leaves it with slope 1 and has no kink
    // there. An input of 1.0 gives over = 1 and comes out at about 0.94.
    const float over = (a - knee) / (1.0f - knee);
    const float y = knee + (1.0f - knee) * std::tanh(over);
    return x < 0.0f ? -y : y;
}
}  // namespace

AudioEngine::AudioEngine() {
    // The default mixer must stay at the front: mixer() and gainOf() take mixers_.front() without
    // checking.
    mixers_.push_back(std::make_unique<AudioMixer>("Mixer"));
    g_current = this;
}

AudioEngine::~AudioEngine() {
    detachDevice();
    // An engine made later may have replaced this one as current, and its entry must survive.
    if (g_current == this) g_current = nullptr;
}

AudioEngine& AudioEngine::get() {
    return Runtime::current().moduleOrCreate<AudioEngine>();
}

AudioEngine* AudioEngine::current() {
    return g_current;
}

AudioMixer& AudioEngine::createMixer(std::string name) {
    if (AudioMixer* m = findMixer(name)) {
        Log::warn("audio mixer '{}' exists already; using it", name);
        return *m;
    }
    mixers_.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *mixers_.back();
}

AudioMixer* AudioEngine::findMixer(std::string_view name) const {
    for (auto& m : mixers_)
        if (m->name() == name) return m.get();
    return nullptr;
}

// An ended voice counts as gone even while it is still in the list. The pointer is good only while
// the lock is held, since a start or a removal can shift the vector.
AudioEngine::Voice* AudioEngine::find(VoiceId id) {
    for (Voice& v : voices_)
        if (v.id == id && !v.ended) return &v;
    return nullptr;
}

const AudioEngine::Voice* AudioEngine::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id && !v.ended) return &v;
    return nullptr;
}

AudioEngine::VoiceId AudioEngine::startVoice(const VoiceStart& s) {
    if (!s.clip) {
        Log::warn("audio: nothing to play (no clip)");
        return 0;
    }
    Voice v;
    v.source = s.source;
    v.clip = s.clip;
    v.volume = std::clamp(s.volume, 0.0f, 1.0f);
    v.volumeScale = std::max(0.0f, s.volumeScale);
    v.pitch = std::clamp(s.pitch, 0.0f, 3.0f);
    // A one-shot never loops; setVoiceLoop() keeps the same rule.
    v.loop = s.loop && !s.oneShot;
    v.mute = s.mute;
    v.oneShot = s.oneShot;
    v.group = s.group;
    // Kept in clip frames, not device frames: starting 2 s into a long enough 44100 Hz clip gives
    // position 88200.
    v.position = std::clamp(s.startSeconds, 0.0, s.clip->length()) * s.clip->sampleRate();
    // A device plays what it is given: a clip from a recipe is made now, before the audio
    // thread can see it. Without a device nothing is heard and nothing is made.
    if (hasDevice()) s.clip->makeSamples();
    // Taken only after hasDevice() has returned, because that call locks the same mutex.
    std::lock_guard lock(mutex_);
    removeEnded();
    if (voices_.size() >= maxVoices_ && !voices_.empty()) {
        // Voices are appended and erased in order, so the first match is the oldest one-shot;
        // music and other main voices give way only when no one-shot is left.
        auto victim = std::find_if(voices_.begin(), voices_.end(), [](const Voice& o) { return o.oneShot; });
        if (victim == voices_.end()) victim = voices_.begin();
        voices_.erase(victim);
    }
    // Ids count up from 1, which leaves 0 free to mean that no voice was started.
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioEngine::stopVoice(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->ended = true;
}

int AudioEngine::stopSource(std::uint64_t source) {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (Voice& v : voices_) {
        if (v.source == source && !v.ended) {
            v.ended = true;
            ++n;
        }
    }
    return n;
}

bool AudioEngine::isVoicePlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

std::optional<double> AudioEngine::voiceTime(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = find(id);
    if (!v) return std::nullopt;
    return v->position / v->clip->sampleRate();
}

void AudioEngine::setVoiceTime(VoiceId id, double seconds) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id))
        v->position = std::clamp(seconds, 0.0, v->clip->length()) * v->clip->sampleRate();
}

void AudioEngine::setVoiceLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->loop = loop && !v->oneShot;
}

void AudioEngine::updateSource(std::uint64_t source, float volume, float pitch, bool mute,
                               const AudioMixerGroup* group) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        // Ended voices are not filtered out here, which changes nothing audible since mix() skips
        // them. volumeScale is left alone so a one-shot keeps its own level.
        if (v.source != source) continue;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        v.pitch = std::clamp(pitch, 0.0f, 3.0f);
        v.mute = mute;
        v.group = group;
    }
}

int AudioEngine::sourceVoiceCount(std::uint64_t source) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Voice& v : voices_)
        if (v.source == source && !v.ended) ++n;
    return n;
}

float AudioEngine::gainOf(const Voice& v) const {
    if (v.mute) return 0.0f;
    // A voice without a group goes through the default mixer's master, so that master's volume and
    // mute still apply to it.
    const AudioMixerGroup* g = v.group ? v.group : &mixers_.front()->master();
    return v.volume * v.volumeScale * g->effectiveGain();
}

std::vector<AudioEngine::VoiceInfo> AudioEngine::voices() const {
    std::lock_guard lock(mutex_);
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices_) {
        if (v.ended) continue;
        VoiceInfo i;
        i.id = v.id;
        i.source = v.source;
        i.clip = v.clip->name();
        i.time = v.position / v.clip->sampleRate();
        i.length = v.clip->length();
        i.volume = v.volume * v.volumeScale;
        i.pitch = v.pitch;
        i.loop = v.loop;
        i.oneShot = v.oneShot;
        i.mute = v.mute;
        i.group = v.group ? v.group->path() : mixers_.front()->master().path();
        i.gain = gainOf(v);
        out.push_back(std::move(i));
    }
    return out;
}

std::size_t AudioEngine::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.ended; }));
}

bool AudioEngine::isClipPlaying(std::string_view clipName) const {
    std::lock_guard lock(mutex_);
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return !v.ended && v.clip->name() == clipName; });
}

void AudioEngine::setMaxVoices(std::size_t n) {
    // At least one voice is allowed, so a limit of 0 becomes 1.
    maxVoices_ = std::max<std::size_t>(1, n);
}

void AudioEngine::attachDevice(int sampleRate, std::function<void()> closeDevice) {
    if (sampleRate < 1) {
        Log::error("audio device rate {} is not valid; using {}", sampleRate, kSampleRate);
        sampleRate = kSampleRate;
    }
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        v.clip->makeSamples();  // from now on the device plays them
    deviceRate_ = sampleRate;
    closeDevice_ = std::move(closeDevice);
}

void AudioEngine::detachDevice() {
    std::function<void()> close;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock so the close function runs once: a second detach, as when the
        // destructor follows onShutdown(), finds it empty.
        close = std::move(closeDevice_);
        closeDevice_ = nullptr;
    }
    // Outside the lock: the device thread may be waiting for it inside mix().
    if (close) close();
    std::lock_guard lock(mutex_);
    // Cleared only after the device has closed, so the frame loop does not start moving voices
    // while mix() may still be doing so.
    deviceRate_ = 0;
}

bool AudioEngine::hasDevice() const {
    std::lock_guard lock(mutex_);
    return deviceRate_ > 0;
}

void AudioEngine::step(Voice& v, double frames) {
    const double length = static_cast<double>(v.clip->frames());
    v.position += frames;
    if (v.position < length) return;
    // The remainder keeps the overshoot: in a 48000-frame loop, position 48700 becomes 700. An
    // empty clip ends even when looping, as fmod by zero gives NaN.
    if (v.loop && length > 0.0)
        v.position = std::fmod(v.position, length);
    else
        v.ended = true;
}

void AudioEngine::advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // times.
    if (!(seconds > 0.0)) return;
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (!v.ended) step(v, seconds * v.clip->sampleRate() * v.pitch);
}

void AudioEngine::mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    const std::size_t total = static_cast<std::size_t>(frames) * kChannels;
    std::fill(out, out + total, 0.0f);
    std::lock_guard lock(mutex_);
    const double outRate = deviceRate_ > 0 ? deviceRate_ : kSampleRate;
    for (Voice& v : voices_) {
        if (v.ended) continue;
        const AudioClip& clip = *v.clip;
        // Made by now when a device calls; a caller mixing by hand (no device) gets them made.
        clip.makeSamples();
        const std::int64_t length = clip.frames();
        if (length == 0) {
            v.ended = true;
            continue;
        }
        // Clip frames to move per output frame, which covers both pitch and rate conversion: a
        // 44100 Hz clip at pitch 1 on a 48000 Hz device moves 0.91875 frames each time.
        const double inc = v.pitch * clip.sampleRate() / outRate;
        // Volume changes glide across the buffer instead of stepping (no zipper noise).
        const float target = gainOf(v);
        // A voice mixed for the first time has no earlier gain, so it starts at the target instead
        // of gliding from -1.
        const float startGain = v.lastGain < 0.0f ? target : v.lastGain;
        v.lastGain = target;
        if (inc <= 0.0) continue;  // pitch 0 holds the voice where it is
        for (int i = 0; i < frames; ++i) {
            // Checked before reading, so i0 below is inside the clip even if the last step or
            // setVoiceTime() left the position at or past the end.
            if (v.position >= static_cast<double>(length)) {
                if (!v.loop) {
                    v.ended = true;
                    break;
                }
                v.position = std::fmod(v.position, static_cast<double>(length));
            }
            const auto i0 = static_cast<std::int64_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            std::int64_t i1 = i0 + 1;
            // The last frame blends toward frame 0 in a loop, which keeps the seam smooth;
            // otherwise it blends with itself rather than reading past the end.
            if (i1 >= length) i1 = v.loop ? 0 : i0;
            // Using i + 1 makes the last frame land on the target, exactly where the next buffer's
            // glide begins.
            const float g = startGain + (target - startGain) * (static_cast<float>(i + 1) / frames);
            for (int c = 0; c < kChannels; ++c) {
                // Linear interpolation between neighbouring frames: a = 0.2, b = 0.6 and frac =
                // 0.25 give 0.3 before the gain.
                const float a = clip.sample(i0, c), b = clip.sample(i1, c);
                out[static_cast<std::size_t>(i) * kChannels + static_cast<std::size_t>(c)] +=
                    g * (a + (b - a) * frac);
            }
            v.position += inc;
        }
        // The final step can cross the end after the loop's own check; marking it here keeps the
        // voice from being reported as playing until the next buffer.
        if (!v.loop && v.position >= static_cast<double>(length)) v.ended = true;
    }
    // Applied to the finished sum, because voices that are each below the knee can add up to more
    // than 1.
    for (std::size_t i = 0; i < total; ++i)
        out[i] = softClip(out[i]);
}

void AudioEngine::removeEnded() {
    // Main thread only: dropping a voice may free its clip, which the audio thread never does.
    std::erase_if(voices_, [](const Voice& v) { return v.ended; });
}

void AudioEngine::requestAwakePlay(AudioSource* source) {
    if (source) awakePlays_.emplace_back(source);
}

void AudioEngine::onEndOfFrame() {
    if (!awakePlays_.empty()) {
        // The list is moved out first, so a request made while these run goes into the emptied
        // member and waits for the next frame.
        auto pending = std::move(awakePlays_);
        awakePlays_.clear();
        for (auto& r : pending)
            if (AudioSource* s = r.get()) s->playIfAwake();
    }
    bool device;
    {
        std::lock_guard lock(mutex_);
        removeEnded();
        device = deviceRate_ > 0;
    }
    // Called after the lock is released, since advance() takes it itself. A voice started just
    // above already moves on by this frame's time.
    if (!device) advance(Time::unscaledDeltaTime());
}

void AudioEngine::onShutdown() {
    // Must come first: once the device is closed, no mix() is reading the voices that are cleared
    // below.
    detachDevice();
    awakePlays_.clear();
    std::lock_guard lock(mutex_);
    voices_.clear();
}

}  // namespace eng
