/*
 * Generates and shapes sample buffers, then wraps them as clips. The generators size a buffer with
 * framesFor, fill it sample by sample and finish with applyEnvelope. Filters, gain and fades
 * rewrite a buffer in place, and addAt does the layering that mix builds on. The functions share
 * no mutable state, so a result depends on the arguments alone.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// phase in cycles [0, 1).
float waveAt(Wave w, double phase) {
    switch (w) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * phase));
        case Wave::Square:
            return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to +1 at 0.5, then falls back; phases 0.25 and 0.75 both
            // give 0.
            return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
        case Wave::Saw:
            return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

// Share of the previous output a one-pole filter keeps per sample: about 0.877 for 1000 Hz at 48
// kHz. The 1 Hz floor keeps it below 1 for zero or negative cutoffs, so the filter still follows
// its input.
float onePoleCoefficient(float cutoffHz) {
    const double x = std::exp(-kTwoPi * std::max(1.0f, cutoffHz) / kRate);
    return static_cast<float>(x);
}

}  // namespace

Envelope pluck(float decaySeconds) {
    return Envelope{0.002f, decaySeconds, 0.0f, 0.0f};
}

std::size_t framesFor(float seconds) {
    // Written as a negation so NaN also gives 0 frames.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * kRate));
}

Buffer silence(float seconds) {
    return Buffer(framesFor(seconds), 0.0f);
}

Buffer tone(float hz, float seconds, Wave wave, float amplitude, Envelope env) {
    return chirp(hz, hz, seconds, wave, amplitude, env);
}

Buffer chirp(float fromHz, float toHz, float seconds, Wave wave, float amplitude, Envelope env) {
    Buffer b(framesFor(seconds));
    const double n = static_cast<double>(b.size());
    // The floor of 1 Hz keeps the ratio below finite and positive.
    const double f0 = std::max(1.0f, fromHz), f1 = std::max(1.0f, toHz);
    const double ratio = f1 / f0;
    double phase = 0.0;
    for (std::size_t i = 0; i < b.size(); ++i) {
        b[i] = amplitude * waveAt(wave, phase);
        // Dividing by n - 1 puts the last sample's t at exactly 1; a single-sample buffer would
        // divide by zero, so it uses 0.
        const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
        // Equal times give equal ratios: a sweep from 200 to 800 Hz passes 400 Hz halfway.
        const double hz = f0 * std::pow(ratio, t);
        // Accumulating phase keeps the wave continuous while the frequency changes; the wrap holds
        // it in the range waveAt expects.
        phase += hz / kRate;
        phase -= std::floor(phase);
    }
    applyEnvelope(b, env);
    return b;
}

Buffer noise(float seconds, float amplitude, Envelope env, std::uint32_t seed, float lowpassHz) {
    Buffer b(framesFor(seconds));
    // Xorshift stays at zero forever once its state is zero, so seed 0 becomes 1.
    std::uint32_t s = seed ? seed : 1u;
    for (float& v : b) {
        // xorshift32: cheap, and the same numbers on every platform.
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        v = amplitude * (static_cast<float>(s) / 4294967295.0f * 2.0f - 1.0f);
    }
    // Filtering comes before the envelope, so the filter's lag cannot smear the attack or the
    // final fade.
    if (lowpassHz > 0.0f) lowpass(b, lowpassHz);
    applyEnvelope(b, env);
    return b;
}

void applyEnvelope(Buffer& b, const Envelope& env) {
    if (b.empty()) return;
    const double n = static_cast<double>(b.size());
    double a = std::max(0.0f, env.attack) * kRate;
    double d = std::max(0.0f, env.decay) * kRate;
    double r = std::max(0.0f, env.release) * kRate;
    // For example, pluck(0.1) needs 96 + 4800 frames; in a 2448-frame buffer k is 0.5, leaving 48
    // + 2400.
    if (a + d + r > n) {
        const double k = n / (a + d + r);
        a *= k;
        d *= k;
        r *= k;
    }
    const double sustain = std::clamp(env.sustain, 0.0f, 1.0f);
    const double releaseStart = n - r;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const double x = static_cast<double>(i);
        double level;
        if (x < a)
            level = x / a;
        else if (x < a + d)
            level = 1.0 + (sustain - 1.0) * ((x - a) / d);
        else
            level = sustain;
        // Release scales the current level instead of replacing it, so it can overlap rounding at
        // the end of decay without a jump.
        if (x >= releaseStart && r > 0.0) level *= std::max(0.0, (n - x) / r);
        b[i] = static_cast<float>(b[i] * level);
    }
}

void gain(Buffer& b, float factor) {
    for (float& v : b)
        v *= factor;
}

void normalize(Buffer& b, float peak) {
    float p = 0.0f;
    for (float v : b)
        p = std::max(p, std::fabs(v));
    if (p > 0.0f) gain(b, peak / p);
}

void lowpass(Buffer& b, float cutoffHz) {
    const float k = onePoleCoefficient(cutoffHz);
    float y = 0.0f;
    for (float& v : b) {
        y = (1.0f - k) * v + k * y;
        v = y;
    }
}

void highpass(Buffer& b, float cutoffHz) {
    const float k = onePoleCoefficient(cutoffHz);
    float low = 0.0f;
    for (float& v : b) {
        low = (1.0f - k) * v + k * low;
        v -= low;
    }
}

void fadeEdges(Buffer& b, float seconds) {
    // Capping at half the length keeps the two fades from overlapping. The outermost samples are
    // multiplied by 0.
    const std::size_t n = std::min(framesFor(seconds), b.size() / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        b[i] *= k;
        b[b.size() - 1 - i] *= k;
    }
}

void addAt(Buffer& dst, const Buffer& src, float atSeconds, float g) {
    const std::size_t at = framesFor(std::max(0.0f, atSeconds));
    // Grows only when src runs past the end; new space is zeroed so the addition below starts from
    // silence.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += g * src[i];
}

Buffer mix(const std::vector<Buffer>& parts) {
    Buffer out;
    for (const Buffer& p : parts)
        addAt(out, p, 0.0f);
    return out;
}

Buffer concat(const std::vector<Buffer>& parts) {
    Buffer out;
    for (const Buffer& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

AudioClipPtr makeClip(std::string name, Buffer mono) {
    return std::make_shared<const AudioClip>(std::move(name), std::move(mono), 1);
}

AudioClipPtr recipeClip(std::string name, float seconds, std::function<Buffer()> make) {
    // The length is fixed here, before make runs, using the same rounding as the generators.
    return std::make_shared<const AudioClip>(std::move(name), static_cast<std::int64_t>(framesFor(seconds)),
                                             std::move(make));
}

AudioClipPtr makeStereoClip(std::string name, const Buffer& left, const Buffer& right) {
    // The shorter channel is padded with silence, and samples are interleaved left, right.
    const std::size_t n = std::max(left.size(), right.size());
    Buffer inter(n * 2, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        inter[2 * i] = i < left.size() ? left[i] : 0.0f;
        inter[2 * i + 1] = i < right.size() ? right[i] : 0.0f;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(inter), 2);
}

}  // namespace eng::synth
