#include "content/animation/PlayerAnimation.h"

namespace content {
namespace {

using eng::AnimationClip;
using eng::CurveOptions;
using eng::Interpolation;
using eng::Vec3;

constexpr CurveOptions kRelative{Interpolation::Linear, true};
constexpr CurveOptions kSmooth{Interpolation::Smooth, true};

// Hammer pitch about x: negative lifts it back over the shoulder, positive brings it down in front.
constexpr float kRaised = -70.0f;
constexpr float kWindUp = -85.0f;
constexpr float kSmashed = 75.0f;

std::shared_ptr<AnimationClip> swingClip(const std::string& name, const PlayerAnimation::Options& o,
                                         bool running) {
    const float L = o.swingLength;
    const float hit = o.hitTime;
    auto clip = std::make_shared<AnimationClip>(name, L, true);
    // Slow wind-up, a fast downswing that lands on the hit, a short rest, then the lift.
    clip->addEulerCurve(o.hammerPivot,
                        {{0.0f, {kRaised, 0, 0}},
                         {hit * 0.7f, {kWindUp, 0, 0}},
                         {hit, {kSmashed, 0, 0}},
                         {hit + (L - hit) * 0.3f, {kSmashed - 5.0f, 0, 0}},
                         {L, {kRaised, 0, 0}}},
                        kRelative);
    // The body leans into the blow and dips a little.
    clip->addEulerCurve(o.body, {{0.0f, {0, 0, 0}}, {hit, {10, 0, 0}}, {L, {0, 0, 0}}}, kSmooth);
    if (running) {
        // Two strides per swing on top of the dip.
        clip->addPositionCurve(o.body,
                               {{0.0f, Vec3(0)},
                                {L * 0.25f, Vec3(0, 0.06f, 0)},
                                {hit, Vec3(0, -0.03f, 0.03f)},
                                {L * 0.75f, Vec3(0, 0.06f, 0)},
                                {L, Vec3(0)}},
                               kSmooth);
    } else {
        clip->addPositionCurve(o.body, {{0.0f, Vec3(0)}, {hit, Vec3(0, -0.05f, 0.05f)}, {L, Vec3(0)}},
                               kSmooth);
    }
    clip->addEvent(hit, PlayerAnimation::kHitEvent);
    clip->addEvent(L, PlayerAnimation::kEndEvent);
    return clip;
}

}  // namespace

std::shared_ptr<const eng::AnimatorController> PlayerAnimation::build(const Options& o) {
    // Standing: a slow breath. The hammer rests as the template holds it.
    auto idle = std::make_shared<AnimationClip>("Idle", 1.6f, true);
    idle->addPositionCurve(o.body, {{0.0f, Vec3(0)}, {0.8f, Vec3(0, 0.03f, 0)}, {1.6f, Vec3(0)}}, kSmooth);

    // Running: two bounces per cycle and a forward lean; the hammer sways with the stride.
    auto run = std::make_shared<AnimationClip>("Run", 0.5f, true);
    run->addPositionCurve(o.body,
                          {{0.0f, Vec3(0)},
                           {0.125f, Vec3(0, 0.07f, 0)},
                           {0.25f, Vec3(0)},
                           {0.375f, Vec3(0, 0.07f, 0)},
                           {0.5f, Vec3(0)}},
                          kSmooth);
    run->addEulerCurve(o.body, {{0.0f, {8, 0, 0}}}, kRelative);
    run->addEulerCurve(o.hammerPivot, {{0.0f, {-10, 0, 0}}, {0.25f, {5, 0, 0}}, {0.5f, {-10, 0, 0}}},
                       kSmooth);

    auto c = std::make_shared<eng::AnimatorController>("Player");
    c->addFloat("Speed").addFloat("Multiplier", 1.0f).addBool("Attack").addBool("Run");
    c->addBlendState("Locomotion", "Speed", {{idle, 0.0f}, {run, 1.0f}});
    c->addState("Swing", swingClip("Swing", o, false)).setSpeedParameter("Multiplier");
    c->addState("RunSwing", swingClip("RunSwing", o, true)).setSpeedParameter("Multiplier");

    c->addTransition("Locomotion", "RunSwing").whenTrue("Attack").whenTrue("Run").fade(0.1f);
    c->addTransition("Locomotion", "Swing").whenTrue("Attack").fade(0.1f);
    // Switching legs mid-swing keeps the swing's time, so no hit is repeated or skipped.
    c->addTransition("Swing", "RunSwing").whenTrue("Run").syncTime().fade(0.1f);
    c->addTransition("RunSwing", "Swing").whenFalse("Run").syncTime().fade(0.1f);
    c->addTransition("Swing", "Locomotion").whenFalse("Attack").fade(0.15f);
    c->addTransition("RunSwing", "Locomotion").whenFalse("Attack").fade(0.15f);
    return c;
}

const std::shared_ptr<const eng::AnimatorController>& PlayerAnimation::shared() {
    static const std::shared_ptr<const eng::AnimatorController> controller = build();
    return controller;
}

}  // namespace content
