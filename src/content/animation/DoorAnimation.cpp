/*
 * Builds one swing clip and three states that play it forward or backward, switched by the bool
 * "Open". Each call of build makes a new controller from its options, while shared keeps a single
 * one with the defaults.
 */
#include "content/animation/DoorAnimation.h"

namespace content {

std::shared_ptr<const eng::AnimatorController> DoorAnimation::build(const Options& o) {
    constexpr eng::CurveOptions kSmooth{eng::Interpolation::Smooth, true};
    // One clip serves both ways: "Closing" plays it backward from where "Opening" stopped.
    auto open = std::make_shared<eng::AnimationClip>("Open", o.openTime, false);
    open->addEulerCurve(o.leftLeaf, {{0.0f, {0, 0, 0}}, {o.openTime, {0, -o.openAngle, 0}}}, kSmooth);
    open->addEulerCurve(o.rightLeaf, {{0.0f, {0, 0, 0}}, {o.openTime, {0, o.openAngle, 0}}}, kSmooth);
    // An empty event name leaves the clip silent.
    if (!o.openEvent.empty()) open->addEvent(0.0f, o.openEvent);

    auto c = std::make_shared<eng::AnimatorController>("Door");
    c->addBool("Open");
    c->addState("Closed", open).setSpeed(-1.0f);  // starts shut and stays shut
    c->addState("Opening", open);
    c->addState("Closing", open).setSpeed(-1.0f);
    // Nothing leads back to "Closed": after the first opening the door only alternates between the
    // other two states and rests shut in "Closing".
    c->addTransition("Closed", "Opening").whenTrue("Open");
    // The clip time carries over, so an opening cut off at 0.2 s of 0.6 closes from 0.2 back to 0.
    c->addTransition("Opening", "Closing").whenFalse("Open").syncTime();
    c->addTransition("Closing", "Opening").whenTrue("Open").syncTime();
    return c;
}

const std::shared_ptr<const eng::AnimatorController>& DoorAnimation::shared() {
    static const std::shared_ptr<const eng::AnimatorController> controller = build();
    return controller;
}

}  // namespace content
