#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioEngine.h"
#include "platform/base/Log.h"

namespace eng {
namespace {

void fill(void* user, Uint8* stream, int bytes) {
    static_cast<AudioEngine*>(user)->mix(reinterpret_cast<float*>(stream),
                                         bytes / static_cast<int>(AudioEngine::kChannels * sizeof(float)));
}

}  // namespace

bool SdlAudioDevice::open(AudioEngine& audio) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info("no sound device ({}); running silent", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = AudioEngine::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioEngine::kChannels;
    // ~10 ms at 48 kHz: short enough that a hit sounds on the frame it lands.
    want.samples = 512;
    want.callback = fill;
    want.userdata = &audio;
    SDL_AudioSpec have{};
    // Only the rate may differ: the mixer writes float stereo and nothing else.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        Log::info("no sound device ({}); running silent", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    audio.attachDevice(have.freq, [id] {
        SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    SDL_PauseAudioDevice(id, 0);
    Log::debug("sound device open: {} Hz, {} frames per buffer", have.freq, have.samples);
    return true;
}

}  // namespace eng
