#pragma once
// The game's sounds, synthesised in code (no audio files ship with the game) when a device
// first plays them, and the mixer layout the sound table expects: "Master" with "Effects" then
// "Ambient" under it, and the master's attenuation exposed as "Volume".
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace eng {
class AudioMixer;
}

namespace content {

// A sound's recipe: its length in seconds and the samples (mono, 48 kHz) it makes.
struct GameSound {
    std::string_view name;
    float seconds;
    std::vector<float> (*make)();
};
// The recipes in table order: hit, pop, bottle, coin, buy, door, squeeze, level, ambient.
const std::vector<GameSound>& gameSounds();

eng::AudioClipPtr makeHitSound();      // hammer thump
eng::AudioClipPtr makePopSound();      // a body picked up
eng::AudioClipPtr makeBottleSound();   // glass clink
eng::AudioClipPtr makeCoinSound();     // ding
eng::AudioClipPtr makeBuySound();      // chime
eng::AudioClipPtr makeDoorSound();     // creak
eng::AudioClipPtr makeSqueezeSound();  // juice maker
eng::AudioClipPtr makeLevelSound();    // short fanfare
eng::AudioClipPtr makeAmbientSound();  // soft loop (seamless: play it with loop on)

// Names in table order: hit, pop, bottle, coin, buy, door, squeeze, level, ambient.
const std::vector<std::string_view>& gameSoundNames();
// The sound of that name (made from its recipe when first played on a device), or null (with
// a log line) for a name not in the list.
eng::AudioClipPtr makeGameSound(std::string_view name);

// Adds "Effects" and "Ambient" under the mixer's master and exposes "Volume" on the master.
void configureGameMixer(eng::AudioMixer& mixer);

}  // namespace content
