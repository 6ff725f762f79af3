// Easing curves: exact endpoints for every ease, and a few known midpoints.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/Log.h"
#include "platform/tween/Ease.h"

using namespace eng;

namespace {

TEST(EaseTest, EveryEaseStartsAndEndsExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(easeName(e)));
        EXPECT_EQ(evaluateEase(e, 0.0f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 1.0f), e == Ease::Punch ? 0.0f : 1.0f);
        // Out of range progress is clamped, never extrapolated.
        EXPECT_EQ(evaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(evaluateEase(e, 2.0f), evaluateEase(e, 1.0f));
        // Just inside the ends the curve is close to its end values (no jump at the pins).
        EXPECT_NEAR(evaluateEase(e, 1e-5f), 0.0f, 0.01f);
        if (e != Ease::Punch) {
            EXPECT_NEAR(evaluateEase(e, 1.0f - 1e-5f), 1.0f, 0.01f);
        }
    }
}

TEST(EaseTest, KnownMidpoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Unset, 0.5f, 0.5f},
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutCirc, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(easeName(c.ease)));
        EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OvershootingEasesLeaveTheRange) {
    EXPECT_LT(evaluateEase(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(evaluateEase(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(EaseTest, PunchSwingsOutToTheTargetOnceThenSettles) {
    float peak = 0.0f, trough = 0.0f;
    for (int i = 0; i <= 1000; ++i) {
        float v = evaluateEase(Ease::Punch, i / 1000.0f);
        peak = std::max(peak, v);
        trough = std::min(trough, v);
    }
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_LT(trough, 0.0f);                                       // swings back past the start
    EXPECT_GT(evaluateEase(Ease::Punch, 0.1f), 0.9f);              // the outward swing comes first and fast
    EXPECT_LT(std::fabs(evaluateEase(Ease::Punch, 0.9f)), 0.15f);  // damped near the end
}

TEST(EaseTest, NumbersMapToEasesAndBadNumbersWarn) {
    EXPECT_EQ(easeFromIndex(6), Ease::OutQuad);
    EXPECT_EQ(easeFromIndex(31), Ease::InOutBounce);
    LogCapture log;
    EXPECT_EQ(easeFromIndex(99), Ease::Linear);
    EXPECT_TRUE(log.contains("ease number 99"));
}

}  // namespace
