/*
 * Static front to the current InputSystem's fingers; with no system, queries report no fingers
 * instead of failing.
 */
#include "platform/input/Touch.h"

#include "platform/input/InputSystem.h"

namespace eng {

Channel<const Finger&> Touch::onFingerDown;
Channel<const Finger&> Touch::onFingerUpdate;
Channel<const Finger&> Touch::onFingerUp;

const std::vector<Finger>& Touch::fingers() {
    // Static because the function returns a reference, which must outlive the call when there is
    // no InputSystem.
    static const std::vector<Finger> none;
    InputSystem* in = InputSystem::current();
    return in ? in->fingers() : none;
}

const Finger* Touch::finger(int index) {
    InputSystem* in = InputSystem::current();
    return in ? in->finger(index) : nullptr;
}

int Touch::fingerCount() {
    int n = 0;
    for (const Finger& f : fingers())
        if (!f.up) ++n;
    return n;
}

}  // namespace eng
