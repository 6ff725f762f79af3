#pragma once
// Small sound-design kit: every sound of the game is built in code from these at start-up.
// Buffers are mono float samples at 48 kHz; build them up with tones, sweeps and noise, shape
// them with envelopes and filters, layer them with addAt/mix, then wrap them in a clip.
// Everything is deterministic (noise takes a seed), so clips are identical on every run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng::synth {

using Buffer = std::vector<float>;

inline constexpr int kRate = AudioClip::kSampleRate;

enum class Wave { Sine, Square, Triangle, Saw };

// Attack, decay and release in seconds; sustain is the level held between decay and release.
// When the three phases do not fit the sound's length they shrink in proportion.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.02f;
};

// A plucked shape: a 2 ms attack, then a straight fall to silence over decaySeconds.
Envelope pluck(float decaySeconds);

std::size_t framesFor(float seconds);
Buffer silence(float seconds);
// A steady tone.
Buffer tone(float hz, float seconds, Wave wave = Wave::Sine, float amplitude = 0.5f, Envelope env = {});
// A sweep from one frequency to another (exponential in pitch, so it sounds even).
Buffer chirp(float fromHz, float toHz, float seconds, Wave wave = Wave::Sine, float amplitude = 0.5f,
             Envelope env = {});
// White noise; lowpassHz > 0 darkens it with a one-pole filter.
Buffer noise(float seconds, float amplitude = 0.5f, Envelope env = {}, std::uint32_t seed = 1,
             float lowpassHz = 0.0f);

// Multiplies the buffer by the envelope over its whole length.
void applyEnvelope(Buffer& b, const Envelope& env);
void gain(Buffer& b, float factor);
// Scales so the largest absolute sample is `peak` (silent buffers stay silent).
void normalize(Buffer& b, float peak = 0.9f);
// One-pole low-pass / high-pass filters.
void lowpass(Buffer& b, float cutoffHz);
void highpass(Buffer& b, float cutoffHz);
// Short fades at both ends: no clicks, and a loop that wraps without a pop.
void fadeEdges(Buffer& b, float seconds);
// Adds src into dst starting at `atSeconds`, growing dst as needed.
void addAt(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
// Sum of the buffers, as long as the longest.
Buffer mix(const std::vector<Buffer>& parts);
// One after the other.
Buffer concat(const std::vector<Buffer>& parts);

AudioClipPtr makeClip(std::string name, Buffer mono);
// A mono clip `seconds` long whose samples `make` builds when they are first needed.
AudioClipPtr recipeClip(std::string name, float seconds, std::function<Buffer()> make);
AudioClipPtr makeStereoClip(std::string name, const Buffer& left, const Buffer& right);

}  // namespace eng::synth
