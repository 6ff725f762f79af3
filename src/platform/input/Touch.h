#pragma once
// The touch library: finger down / update / up notifications and the fingers on the screen.
// Components join the notifications with themselves as owner and an operation key, and can
// leave them again by the same pair; a destroyed owner is skipped and dropped.
//
// Per frame, after the raw events are applied (step 2): onFingerDown for each finger that
// went down, then onFingerUpdate for each finger still touching (every frame, screenDelta
// zero when it held still; also in the frame it went down), then onFingerUp for each finger
// lifted. Within each, fingers come in index order.
#include <vector>

#include "platform/events/Channel.h"
#include "platform/input/Finger.h"

namespace eng {

class Touch {
public:
    static Channel<const Finger&> onFingerDown;
    static Channel<const Finger&> onFingerUpdate;
    static Channel<const Finger&> onFingerUp;

    // Fingers touching now and those lifted this frame; the mouse's left button is one of them.
    static const std::vector<Finger>& fingers();
    static const Finger* finger(int index);
    // Fingers touching now (lifted ones excluded), mouse included.
    static int fingerCount();
};

}  // namespace eng
