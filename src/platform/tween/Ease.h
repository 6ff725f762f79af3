#pragma once
// Easing curves for tweens. Every curve maps progress t in [0, 1] to eased progress; all of them
// give exactly 0 at t = 0 and exactly 1 at t = 1, except Punch, which swings out and back and
// ends at 0 (a punch ends where it started). Back and Elastic overshoot past [0, 1] on the way.
//
// The numbers follow the order most tweening tools use (Linear 1, InSine 2, ... InOutBounce 31),
// so an ease chosen by number in a template or tuning file reads the same as it does there.
// Unset (0) means "the default", which is Linear.
#include <string_view>

namespace eng {

enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,  // 31
    Punch,        // a quick swing toward the target and damped swings back to the start
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Punch) + 1;
static_assert(static_cast<int>(Ease::InOutBounce) == 31, "ease numbers are part of the data format");

// Eased progress for t; t is clamped to [0, 1] first.
float evaluateEase(Ease ease, float t);

// The ease with this number; numbers out of range give Linear with a warning.
Ease easeFromIndex(int index);

std::string_view easeName(Ease ease);

}  // namespace eng
