/*
 * Builds two looping clips for the goblin's body, a bob and a lunge, and a controller that
 * crossfades between them on the bool "Attack". build makes a new controller per call; shared
 * hands out one made with the default options.
 */
#include "content/animation/GoblinAnimation.h"

namespace content {
namespace {
using eng::AnimationClip;
using eng::Vec3;
constexpr eng::CurveOptions kSmooth{eng::Interpolation::Smooth, true};
// Seconds into the lunge at which it lands. Both curves and the event use it, so they move
// together; it must stay between the neighbouring keys at 0.2 and 0.8.
constexpr float kStrike = 0.35f;
}  // namespace

std::shared_ptr<const eng::AnimatorController> GoblinAnimation::build(const Options& o) {
    // One curve only: a thousand idle goblins should cost next to nothing.
    auto idle = std::make_shared<AnimationClip>("Idle", 1.2f, true);
    // First and last keys are equal, so the loop repeats without a jump.
    idle->addPositionCurve(o.body, {{0.0f, Vec3(0)}, {0.6f, Vec3(0, 0.04f, 0)}, {1.2f, Vec3(0)}}, kSmooth);

    // Rock back, lunge forward and down, recover.
    auto lunge = std::make_shared<AnimationClip>("Attack", 0.8f, true);
    lunge->addPositionCurve(
        o.body,
        {{0.0f, Vec3(0)}, {0.2f, Vec3(0, 0.02f, -0.06f)}, {kStrike, Vec3(0, -0.02f, 0.2f)}, {0.8f, Vec3(0)}},
        kSmooth);
    lunge->addEulerCurve(
        o.body, {{0.0f, {0, 0, 0}}, {0.2f, {-8, 0, 0}}, {kStrike, {18, 0, 0}}, {0.8f, {0, 0, 0}}}, kSmooth);
    // Fires once per pass of the 0.8 s loop, at its furthest reach.
    if (!o.attackEvent.empty()) lunge->addEvent(kStrike, o.attackEvent);

    auto c = std::make_shared<eng::AnimatorController>("Goblin");
    c->addBool("Attack");
    c->addState("Idle", idle);
    c->addState("Attack", lunge);
    c->addTransition("Idle", "Attack").whenTrue("Attack").fade(0.1f);
    c->addTransition("Attack", "Idle").whenFalse("Attack").fade(0.15f);
    return c;
}

const std::shared_ptr<const eng::AnimatorController>& GoblinAnimation::shared() {
    // The default options name no attack event, so goblins on this shared controller send none;
    // use build with options for that.
    static const std::shared_ptr<const eng::AnimatorController> controller = build();
    return controller;
}

}  // namespace content
