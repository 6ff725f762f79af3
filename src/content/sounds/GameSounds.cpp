#include "content/sounds/GameSounds.h"

#include <cmath>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/Synth.h"
#include "platform/base/Log.h"

namespace content {
namespace s = eng::synth;
using s::Buffer;
using s::Envelope;
using s::Wave;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// A short note with a plucked fall, for melodic cues.
Buffer note(float hz, float seconds, Wave wave, float amplitude) {
    return s::tone(hz, seconds, wave, amplitude, Envelope{0.004f, seconds * 0.8f, 0.25f, seconds * 0.2f});
}

// A struck bell: the fundamental with two quieter, quicker overtones.
Buffer bell(float hz, float seconds, float amplitude) {
    return s::mix({
        s::tone(hz, seconds, Wave::Sine, amplitude, s::pluck(seconds)),
        s::tone(hz * 2.0f, seconds * 0.6f, Wave::Sine, amplitude * 0.25f, s::pluck(seconds * 0.6f)),
        s::tone(hz * 3.0f, seconds * 0.3f, Wave::Sine, amplitude * 0.1f, s::pluck(seconds * 0.3f)),
    });
}

// Slow loudness wobble: depth 0..1, rate in Hz.
void tremolo(Buffer& b, float rateHz, float depth) {
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / s::kRate;
        b[i] *= static_cast<float>(1.0 - depth * 0.5 * (1.0 + std::sin(kTwoPi * rateHz * t)));
    }
}

// One-pole low-pass run around the buffer as a ring, so a looped buffer has no seam.
void lowpassRing(Buffer& b, float cutoffHz) {
    if (b.empty()) return;
    const float k = static_cast<float>(std::exp(-kTwoPi * cutoffHz / s::kRate));
    float y = 0.0f;
    for (float v : b)
        y = (1.0f - k) * v + k * y;  // warm the filter up on the tail
    for (float& v : b) {
        y = (1.0f - k) * v + k * y;
        v = y;
    }
}

Buffer hitSamples() {
    Buffer body = s::chirp(150.0f, 45.0f, 0.22f, Wave::Sine, 0.9f, s::pluck(0.22f));
    Buffer knock = s::noise(0.05f, 0.6f, s::pluck(0.05f), 11, 1800.0f);
    s::addAt(body, knock, 0.0f);
    s::normalize(body, 0.85f);
    return body;
}

Buffer popSamples() {
    Buffer b = s::chirp(280.0f, 900.0f, 0.09f, Wave::Sine, 0.7f, Envelope{0.003f, 0.06f, 0.2f, 0.025f});
    s::normalize(b, 0.7f);
    return b;
}

Buffer bottleSamples() {
    // Inharmonic partials with different decays read as glass.
    Buffer b = s::mix({
        s::tone(2480.0f, 0.35f, Wave::Sine, 0.5f, s::pluck(0.35f)),
        s::tone(3710.0f, 0.25f, Wave::Sine, 0.3f, s::pluck(0.25f)),
        s::tone(5230.0f, 0.15f, Wave::Sine, 0.2f, s::pluck(0.15f)),
    });
    s::normalize(b, 0.6f);
    return b;
}

Buffer coinSamples() {
    // Two bell strikes a fourth apart (B5, E6): sines with a few soft overtones, no buzz.
    Buffer b = bell(988.0f, 0.1f, 0.5f);
    s::addAt(b, bell(1319.0f, 0.38f, 0.5f), 0.07f);
    s::normalize(b, 0.6f);
    return b;
}

Buffer buySamples() {
    Buffer b;
    const float notes[] = {1047.0f, 1319.0f, 1568.0f, 2093.0f};
    for (int i = 0; i < 4; ++i)
        s::addAt(b, s::tone(notes[i], 0.45f, Wave::Triangle, 0.35f, s::pluck(0.45f)),
                 0.06f * static_cast<float>(i));
    s::normalize(b, 0.7f);
    return b;
}

Buffer doorSamples() {
    // A slow bowed saw with a grainy flutter: a hinge complaining.
    Buffer b = s::concat({
        s::chirp(95.0f, 140.0f, 0.35f, Wave::Saw, 0.5f, Envelope{0.05f, 0.0f, 1.0f, 0.0f}),
        s::chirp(140.0f, 80.0f, 0.45f, Wave::Saw, 0.5f, Envelope{0.0f, 0.0f, 1.0f, 0.15f}),
    });
    tremolo(b, 17.0f, 0.7f);
    s::lowpass(b, 1400.0f);
    s::addAt(b, s::noise(0.8f, 0.05f, Envelope{0.05f, 0.0f, 1.0f, 0.2f}, 23, 900.0f), 0.0f);
    s::normalize(b, 0.6f);
    return b;
}

Buffer squeezeSamples() {
    Buffer b = s::noise(0.38f, 0.5f, Envelope{0.02f, 0.2f, 0.4f, 0.12f}, 37, 1100.0f);
    s::addAt(b, s::chirp(420.0f, 170.0f, 0.3f, Wave::Triangle, 0.4f, Envelope{0.01f, 0.2f, 0.3f, 0.08f}),
             0.03f);
    tremolo(b, 9.0f, 0.4f);
    s::normalize(b, 0.65f);
    return b;
}

Buffer levelSamples() {
    // A rising C major arpeggio and a held octave on top: bright but round (triangles and sines).
    Buffer b;
    const float notes[] = {523.0f, 659.0f, 784.0f};
    for (int i = 0; i < 3; ++i)
        s::addAt(b, note(notes[i], 0.14f, Wave::Triangle, 0.3f), 0.12f * static_cast<float>(i));
    const Envelope held{0.005f, 0.15f, 0.6f, 0.3f};
    Buffer last = s::mix({
        s::tone(1047.0f, 0.55f, Wave::Triangle, 0.25f, held),
        s::tone(784.0f, 0.55f, Wave::Sine, 0.2f, held),
        s::tone(523.0f, 0.55f, Wave::Sine, 0.15f, held),
    });
    s::addAt(b, last, 0.36f);
    s::lowpass(b, 5000.0f);
    s::normalize(b, 0.7f);
    return b;
}

Buffer ambientSamples() {
    // Four seconds that repeat without a seam: every partial and the wobble complete whole
    // cycles in the loop, and the wind is filtered as a ring.
    constexpr float kLoop = 4.0f;
    const Envelope flat{0.0f, 0.0f, 1.0f, 0.0f};
    Buffer pad = s::mix({
        s::tone(110.0f, kLoop, Wave::Sine, 0.12f, flat),
        s::tone(165.0f, kLoop, Wave::Sine, 0.08f, flat),
        s::tone(220.5f, kLoop, Wave::Sine, 0.04f, flat),
    });
    tremolo(pad, 0.5f, 0.5f);
    Buffer wind = s::noise(kLoop, 0.5f, flat, 53);
    lowpassRing(wind, 350.0f);
    tremolo(wind, 0.25f, 0.6f);
    s::addAt(pad, wind, 0.0f, 0.5f);
    s::normalize(pad, 0.35f);
    return pad;
}

}  // namespace

// Each sound with its length, which is the recipe's own (a test holds them to it): a clip is
// known, and plays, before its samples are made.
const std::vector<GameSound>& gameSounds() {
    static const std::vector<GameSound> sounds = {
        {"hit", 0.22f, hitSamples},         {"pop", 0.09f, popSamples},     {"bottle", 0.35f, bottleSamples},
        {"coin", 0.45f, coinSamples},       {"buy", 0.63f, buySamples},     {"door", 0.8f, doorSamples},
        {"squeeze", 0.38f, squeezeSamples}, {"level", 0.91f, levelSamples}, {"ambient", 4.0f, ambientSamples},
    };
    return sounds;
}

eng::AudioClipPtr makeHitSound() {
    return makeGameSound("hit");
}
eng::AudioClipPtr makePopSound() {
    return makeGameSound("pop");
}
eng::AudioClipPtr makeBottleSound() {
    return makeGameSound("bottle");
}
eng::AudioClipPtr makeCoinSound() {
    return makeGameSound("coin");
}
eng::AudioClipPtr makeBuySound() {
    return makeGameSound("buy");
}
eng::AudioClipPtr makeDoorSound() {
    return makeGameSound("door");
}
eng::AudioClipPtr makeSqueezeSound() {
    return makeGameSound("squeeze");
}
eng::AudioClipPtr makeLevelSound() {
    return makeGameSound("level");
}
eng::AudioClipPtr makeAmbientSound() {
    return makeGameSound("ambient");
}

const std::vector<std::string_view>& gameSoundNames() {
    static const std::vector<std::string_view> names = {"hit",  "pop",     "bottle", "coin",   "buy",
                                                        "door", "squeeze", "level",  "ambient"};
    return names;
}

eng::AudioClipPtr makeGameSound(std::string_view name) {
    for (const GameSound& g : gameSounds())
        if (g.name == name) return s::recipeClip(std::string(name), g.seconds, g.make);
    eng::Log::warn("no game sound is called '{}'", name);
    return nullptr;
}

void configureGameMixer(eng::AudioMixer& mixer) {
    mixer.addGroup("Effects");
    mixer.addGroup("Ambient");
    mixer.exposeVolume("Volume", mixer.master());
}

}  // namespace content
