#pragma once
// SdlAudioDevice: opens the sound device (48 kHz float stereo, or the rate the driver
// insists on) and hands it to the AudioEngine, whose mix() fills every buffer from SDL's audio
// thread. No device (no sound card, a server without audio) is not an error: one log line,
// and the engine keeps its silent frame clock.
namespace eng {

class AudioEngine;

class SdlAudioDevice {
public:
    // Returns whether a device is playing.
    static bool open(AudioEngine& audio);
};

}  // namespace eng
