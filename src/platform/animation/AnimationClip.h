#pragma once
// AnimationClip: keyframed curves on transforms below the animated object, plus timed events.
// Built in code once and shared (read-only) by every Animator that plays it.
//
//   auto swing = std::make_shared<AnimationClip>("Swing", 0.7f, true);
//   swing->addEulerCurve("HammerPivot", {{0.0f, {-60, 0, 0}}, {0.35f, {80, 0, 0}}, {0.7f, {-60, 0, 0}}});
//   swing->addEvent(0.35f, "ActivateHammerCollider");
//
// A curve's path names a transform relative to the animated object: "" is the object itself,
// "Body/HammerPivot" walks direct children by name, and a single name that is no direct child
// is looked for anywhere below (depth first). Keys are sorted by time and clamped to the
// clip's length; before the first key the first value holds, after the last the last.
// A relative curve is applied on top of the transform's rest pose (offset added, rotation
// multiplied after, scale multiplied), so a clip fits a model whatever its layout.
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Math.h"

namespace eng {

enum class CurveProperty { LocalPosition, LocalRotation, LocalScale };

enum class Interpolation {
    Linear,
    Smooth,  // eases in and out of every key (zero slope at each key)
};

struct CurveOptions {
    Interpolation interpolation = Interpolation::Linear;
    bool relative = false;
};

struct Vec3Key {
    float time;
    Vec3 value;
};

struct QuatKey {
    float time;
    Quat value;
};

struct ClipCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    CurveOptions options;
    std::vector<Vec3Key> vecKeys;   // position and scale
    std::vector<QuatKey> quatKeys;  // rotation

    Vec3 sampleVec(float time) const;
    Quat sampleQuat(float time) const;
};

struct AnimationEvent {
    float time;
    std::string operation;  // sent to the animated object: GameObject::sendMessage
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop = false);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loops() const { return loop_; }

    AnimationClip& addPositionCurve(std::string path, std::vector<Vec3Key> keys, CurveOptions options = {});
    AnimationClip& addScaleCurve(std::string path, std::vector<Vec3Key> keys, CurveOptions options = {});
    // Rotation keys as Euler angles in degrees (z, then x, then y); neighbouring keys should be
    // less than 180 degrees apart, since each step turns the short way.
    AnimationClip& addEulerCurve(std::string path, std::vector<Vec3Key> keysDegrees,
                                 CurveOptions options = {});
    AnimationClip& addRotationCurve(std::string path, std::vector<QuatKey> keys, CurveOptions options = {});
    // The operation runs each time playback passes `time` (every loop of a looping clip).
    AnimationClip& addEvent(float time, std::string operation);

    const std::vector<ClipCurve>& curves() const { return curves_; }
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

private:
    ClipCurve& addCurve(std::string path, CurveProperty property, CurveOptions options);
    float clampTime(float t, const char* what) const;

    std::string name_;
    float length_;
    bool loop_;
    std::vector<ClipCurve> curves_;
    std::vector<AnimationEvent> events_;
};

}  // namespace eng
