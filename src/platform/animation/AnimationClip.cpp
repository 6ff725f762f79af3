/*
 * Builds animation clips and samples their curves. The add methods clamp key times to the clip's
 * length and sort them, and sampling depends on that order because it finds the surrounding keys
 * by binary search. Rotation keys are also normalised and aligned with their neighbours, and Euler
 * keys take the same path after conversion. Events are kept sorted too, so playback can walk them
 * in time order.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

#include "platform/base/Log.h"

namespace eng {
namespace {

constexpr float kMinLength = 1.0f / 240.0f;

// Index of the first key after `time` and the blend factor toward it from the key before.
template <class Key>
bool segment(const std::vector<Key>& keys, float time, Interpolation interp, std::size_t& hi, float& u) {
    if (keys.empty()) return false;
    // The first key strictly after the time, so a key exactly at the time is the one before it and
    // gets u = 0. Of several keys at one time the last wins, which makes a step.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (it == keys.begin()) {
        hi = 0;
        u = 1.0f;  // before the first key: the first value
        return true;
    }
    if (it == keys.end()) {
        hi = keys.size() - 1;
        u = 1.0f;  // after the last key: the last value
        return true;
    }
    hi = static_cast<std::size_t>(it - keys.begin());
    const Key& a = keys[hi - 1];
    const Key& b = keys[hi];
    const float span = b.time - a.time;
    // Keys at 0.0 and 0.4 sampled at 0.1 give u = 0.25.
    u = span > 0.0f ? (time - a.time) / span : 1.0f;
    // Smoothstep: 0.25 becomes 0.15625, while 0, 0.5 and 1 stay put.
    if (interp == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    return true;
}

}  // namespace

Vec3 ClipCurve::sampleVec(float time) const {
    std::size_t hi = 0;
    float u = 0.0f;
    if (!segment(vecKeys, time, options.interpolation, hi, u)) return Vec3(0.0f);
    // Testing hi == 0 keeps hi - 1 from wrapping below zero.
    if (u >= 1.0f || hi == 0) return vecKeys[hi].value;
    return vecKeys[hi - 1].value * (1.0f - u) + vecKeys[hi].value * u;
}

Quat ClipCurve::sampleQuat(float time) const {
    std::size_t hi = 0;
    float u = 0.0f;
    if (!segment(quatKeys, time, options.interpolation, hi, u)) return math::identity();
    if (u >= 1.0f || hi == 0) return quatKeys[hi].value;
    return glm::slerp(quatKeys[hi - 1].value, quatKeys[hi].value, u);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(length), loop_(loop) {
    // Written as a negation so that a NaN length fails too. Playback divides by the length, so it
    // must stay above zero.
    if (!(length_ >= kMinLength)) {
        Log::warn("animation clip '{}' has length {}; using {}", name_, length, kMinLength);
        length_ = kMinLength;
    }
}

float AnimationClip::clampTime(float t, const char* what) const {
    if (t >= 0.0f && t <= length_) return t;
    Log::warn("animation clip '{}': {} at {} s lies outside 0..{} s; clamped", name_, what, t, length_);
    return std::clamp(t, 0.0f, length_);
}

ClipCurve& AnimationClip::addCurve(std::string path, CurveProperty property, CurveOptions options) {
    // The reference points into curves_ and holds only until another curve is added.
    ClipCurve& c = curves_.emplace_back();
    c.path = std::move(path);
    c.property = property;
    c.options = options;
    return c;
}

AnimationClip& AnimationClip::addPositionCurve(std::string path, std::vector<Vec3Key> keys,
                                               CurveOptions options) {
    ClipCurve& c = addCurve(std::move(path), CurveProperty::LocalPosition, options);
    for (auto& k : keys)
        k.time = clampTime(k.time, "a key");
    // Stable, so keys with equal times, including those clamped to the same end, keep the order
    // they were given in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Vec3Key& a, const Vec3Key& b) { return a.time < b.time; });
    c.vecKeys = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::addScaleCurve(std::string path, std::vector<Vec3Key> keys,
                                            CurveOptions options) {
    addPositionCurve(std::move(path), std::move(keys), options);
    // Both kinds use Vec3 keys, so the curve just appended is simply relabelled; this relies on it
    // being the last one.
    curves_.back().property = CurveProperty::LocalScale;
    return *this;
}

AnimationClip& AnimationClip::addEulerCurve(std::string path, std::vector<Vec3Key> keysDegrees,
                                            CurveOptions options) {
    // Times are passed on as given, since addRotationCurve() clamps and sorts them.
    std::vector<QuatKey> keys;
    keys.reserve(keysDegrees.size());
    for (const auto& k : keysDegrees)
        keys.push_back({k.time, math::euler(k.value)});
    return addRotationCurve(std::move(path), std::move(keys), options);
}

AnimationClip& AnimationClip::addRotationCurve(std::string path, std::vector<QuatKey> keys,
                                               CurveOptions options) {
    ClipCurve& c = addCurve(std::move(path), CurveProperty::LocalRotation, options);
    for (auto& k : keys) {
        k.time = clampTime(k.time, "a key");
        k.value = glm::normalize(k.value);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const QuatKey& a, const QuatKey& b) { return a.time < b.time; });
    // Keep neighbours in the same hemisphere so every step turns the short way.
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (glm::dot(keys[i - 1].value, keys[i].value) < 0.0f) keys[i].value = -keys[i].value;
    c.quatKeys = std::move(keys);
    return *this;
}

AnimationClip& AnimationClip::addEvent(float time, std::string operation) {
    AnimationEvent e{clampTime(time, "an event"), std::move(operation)};
    // Inserting after equal times lets events at the same moment fire in the order they were
    // added.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace eng
