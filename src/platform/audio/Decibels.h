#pragma once
// Decibel maths shared by the mixer and its users. Attenuations are clamped to [-80, +20] dB;
// -80 dB (or less) means silence, exactly gain 0, as mixers conventionally treat it.
#include <algorithm>
#include <cmath>

namespace eng::audio {

inline constexpr float kSilentDb = -80.0f;
inline constexpr float kMaxDb = 20.0f;

inline float clampDb(float db) {
    if (std::isnan(db)) return 0.0f;
    return std::clamp(db, kSilentDb, kMaxDb);
}

// 0 dB = 1, -6 dB ~= 0.501, -20 dB = 0.1, -80 dB = 0.
inline float dbToGain(float db) {
    db = clampDb(db);
    if (db <= kSilentDb) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

// Inverse of dbToGain; gains at or below 1e-4 (-80 dB) read as -80.
inline float gainToDb(float gain) {
    if (!(gain > 1e-4f)) return kSilentDb;
    return clampDb(20.0f * std::log10(gain));
}

}  // namespace eng::audio
