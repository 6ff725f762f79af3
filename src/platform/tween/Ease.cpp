/*
 * Turns tween progress into eased progress. evaluateEase settles the ends, then shape hands what
 * lies strictly between 0 and 1 to one of two switches, chosen by the ease's place in the enum.
 * The enum, the name table and that split therefore have to change together. The only state is the
 * punch peak, worked out on first use.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Math.h"

namespace eng {
namespace {

constexpr float kPi = math::kPi;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness that meet at 1, where t is 1, 2 and 2.5 over 2.75. Each later
// arc is shifted to its own middle, and the constant added is its low point: at t = 2/2.75 the
// second arc gives 0.25 + 0.75 = 1.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Four half swings with a linear decay; the first (outward) swing peaks at exactly 1, so a
// punch toward a target reaches the target once and then settles back.
float punchRaw(float t) {
    return std::sin(4.0f * kPi * t) * (1.0f - t);
}

// Samples the raw curve once and keeps its top, about 0.88 near t = 0.12: the decay has already
// begun there, so the raw swing stays below 1.
float punchPeak() {
    static const float peak = [] {
        float best = 0.0f;
        for (int i = 0; i <= 2000; ++i)
            best = std::fmax(best, punchRaw(static_cast<float>(i) / 2000.0f));
        return best;
    }();
    return peak;
}

// The eases that stay within 0..1: sine, the powers, expo and circ.
float smoothShape(Ease e, float t) {
    switch (e) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        // For the powers, each Out curve is the In curve mirrored, 1 - in(1 - t), and each InOut
        // curve joins a half-size In and Out: quad gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            // The leading factor (2, 4, 8, 16 for powers 2 to 5) brings the first half to 0.5 at
            // the join.
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        // The formula starts at 2^-10, about 0.001; the exact 0 comes from evaluateEase.
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        // Needs t no greater than 1, or the square root gets a negative number and gives NaN.
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        default:
            return t;
    }
}

// The eases that swing past their ends: elastic, back, bounce and punch.
float swingingShape(Ease e, float t) {
    switch (e) {
        // The sine repeats every 0.3 of t under a growing envelope. At t = 1 its angle is (10 -
        // 10.75) x 2 pi / 3 = -pi/2, so the leading minus makes the curve end at 1.
        case Ease::InElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -1.125 x 2 pi / 4.5 = -pi/2, so both halves meet at 0.5.
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f
                       ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                       : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f +
                             1.0f;
        }
        // Falls to about -0.1 near t = 0.42 before rising, so the value first moves away from its
        // target.
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) *
                              ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InBounce:
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Punch:
            return punchRaw(t) / punchPeak();
        default:
            return t;
    }
}

float shape(Ease e, float t) {
    // Relies on the enum order: an ease placed before InElastic needs its case in smoothShape, any
    // later one in swingingShape; in the wrong switch it plays as linear.
    return e >= Ease::InElastic ? swingingShape(e, t) : smoothShape(e, t);
}

// Indexed by ease number. Too few names still compile and leave empty ones at the end.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Unset",     "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",
    "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart",
    "InQuint",   "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",
    "OutCirc",   "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce", "Punch"};

}  // namespace

float evaluateEase(Ease ease, float t) {
    // The endpoints are pinned rather than computed, so a finished tween lands exactly on its
    // target (or, for a punch, exactly back on its start) whatever rounding the curve has.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return ease == Ease::Punch ? 0.0f : 1.0f;
    return shape(ease, t);
}

Ease easeFromIndex(int index) {
    // 0 passes as Unset, which plays as Linear; 32 (Punch) is the last valid number.
    if (index < 0 || index >= kEaseCount) {
        Log::warn("ease number {} does not exist; using Linear", index);
        return Ease::Linear;
    }
    return static_cast<Ease>(index);
}

std::string_view easeName(Ease ease) {
    // An Ease can hold any int, so the range is checked before indexing.
    int i = static_cast<int>(ease);
    return (i >= 0 && i < kEaseCount) ? kNames[static_cast<std::size_t>(i)] : std::string_view("?");
}

}  // namespace eng
