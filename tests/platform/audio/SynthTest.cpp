// The sound-design kit: lengths, pitch, envelopes, determinism.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Synth.h"

using namespace eng;

namespace {

// A cycle is counted where a negative sample is followed by one at or above zero. The first sample
// has no predecessor, so a tone that starts at zero can come out one short.
int risingZeroCrossings(const synth::Buffer& b) {
    int n = 0;
    for (std::size_t i = 1; i < b.size(); ++i)
        if (b[i - 1] < 0.0f && b[i] >= 0.0f) ++n;
    return n;
}

TEST(Synth, ToneHasItsLengthPitchAndEnvelope) {
    synth::Buffer b = synth::tone(440.0f, 0.5f, synth::Wave::Sine, 0.5f, {0.01f, 0.0f, 1.0f, 0.05f});
    EXPECT_EQ(b.size(), 24000u);
    // 440 cycles a second for 0.5 s make 220.
    EXPECT_NEAR(risingZeroCrossings(b), 220, 1);
    EXPECT_FLOAT_EQ(b.front(), 0.0f);
    EXPECT_NEAR(b.back(), 0.0f, 1e-3f);  // released to silence
    float peak = 0.0f;
    for (float v : b)
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
}

TEST(Synth, ChirpSweepsFromLowToHigh) {
    synth::Buffer b = synth::chirp(200.0f, 2000.0f, 1.0f);
    // Both slices hold 4800 samples, a tenth of a second, so their crossing counts compare
    // directly as average pitch.
    const synth::Buffer first(b.begin(), b.begin() + 4800), last(b.end() - 4800, b.end());
    EXPECT_LT(risingZeroCrossings(first), risingZeroCrossings(last) / 5);
}

TEST(Synth, NoiseIsTheSameForTheSameSeed) {
    EXPECT_EQ(synth::noise(0.01f, 0.5f, {}, 7), synth::noise(0.01f, 0.5f, {}, 7));
    EXPECT_NE(synth::noise(0.01f, 0.5f, {}, 7), synth::noise(0.01f, 0.5f, {}, 8));
}

TEST(Synth, LayeringAndClips) {
    synth::Buffer a(10, 0.25f);
    // The offset is given in seconds and amounts to sample 5. The buffer grows from 10 to 15
    // samples, and samples 5 to 9 hold the sum of both layers.
    synth::addAt(a, synth::Buffer(10, 0.5f), 5.0f / synth::kRate);
    EXPECT_EQ(a.size(), 15u);
    EXPECT_FLOAT_EQ(a[4], 0.25f);
    EXPECT_FLOAT_EQ(a[5], 0.75f);
    EXPECT_FLOAT_EQ(a[14], 0.5f);
    synth::normalize(a, 0.9f);
    // Normalizing scales by 0.9 / 0.75 = 1.2.
    EXPECT_FLOAT_EQ(a[5], 0.9f);
    AudioClipPtr c = synth::makeClip("x", a);
    EXPECT_EQ(c->frames(), 15);
    EXPECT_EQ(c->channels(), 1);
    EXPECT_NEAR(c->length(), 15.0 / 48000.0, 1e-12);
}

TEST(AudioClip, RepairsBadInput) {
    AudioClip c("bad", {0.1f, NAN, 0.3f}, 2);  // odd stereo count and a NaN
    // Three values in two channels make one whole frame, so the last value is left out.
    EXPECT_EQ(c.frames(), 1);
    EXPECT_FLOAT_EQ(c.sample(0, 1), 0.0f);
}

}  // namespace
