// Gradient keys and evaluation.
#include <gtest/gtest.h>

#include "platform/render/Gradient.h"

using namespace eng;

namespace {

// Sets keys on a Gradient and compares the colour it gives at chosen times, within 1e-5 per
// component. Red, green and blue come from the colour keys, while the fourth component comes from
// a separate list of alpha keys, each written as value and then time. The tests cover blending,
// stepping, times outside the keys, and the order in which keys are stored.
void expectColor(const Vec4& got, const Vec4& want, const char* what) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << what << " component " << i;
}

TEST(GradientTest, TwoKeysFromGreenToALevelColour) {
    // Full health shows the level colour (time 1), no health pure green (time 0).
    Gradient g;
    Vec4 level(0.3f, 0.4f, 0.8f, 1.0f);
    // The later key is given first, so evaluation must not rely on the order of the arguments.
    g.setKeys({{level, 1.0f}, {Vec4(0, 1, 0, 1), 0.0f}}, {{1.0f, 1.0f}, {1.0f, 0.0f}});
    // The half case is the plain average of both keys: (0.3 + 0) / 2 = 0.15, (0.4 + 1) / 2 = 0.7
    // and (0.8 + 0) / 2 = 0.4.
    struct Case {
        float t;
        Vec4 want;
        const char* what;
    } cases[] = {
        {1.0f, level, "full"},
        {0.0f, Vec4(0, 1, 0, 1), "empty"},
        {0.5f, Vec4(0.15f, 0.7f, 0.4f, 1.0f), "half"},
        {7.0f, level, "clamped above"},
        {-2.0f, Vec4(0, 1, 0, 1), "clamped below"},
    };
    for (const auto& c : cases)
        expectColor(g.evaluate(c.t), c.want, c.what);
}

TEST(GradientTest, AlphaKeysAreSeparateAndOuterKeysHoldTheirValue) {
    Gradient g;
    g.setKeys({{Vec4(1, 0, 0, 1), 0.25f}, {Vec4(0, 0, 1, 1), 0.75f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    // The colour holds at red until 0.25, while alpha is already on its way from 0 to 1 at 0.5:
    // 0.1 / 0.5 = 0.2. The 1 in the colour key's own fourth component plays no part.
    expectColor(g.evaluate(0.1f), Vec4(1, 0, 0, 0.2f), "before first colour key");
    expectColor(g.evaluate(0.5f), Vec4(0.5f, 0, 0.5f, 1.0f), "between");
    expectColor(g.evaluate(0.9f), Vec4(0, 0, 1, 1), "after last keys");
}

TEST(GradientTest, FixedModeStepsAndDefaultsAreOpaqueWhite) {
    Gradient g;
    expectColor(g.evaluate(0.3f), Vec4(1.0f), "default");
    // An empty alpha list means opaque, as the expected colours below show.
    g.setKeys({{Vec4(1, 0, 0, 1), 0.0f}, {Vec4(0, 1, 0, 1), 0.5f}, {Vec4(0, 0, 1, 1), 1.0f}}, {});
    g.setMode(GradientMode::Fixed);
    expectColor(g.evaluate(0.3f), Vec4(0, 1, 0, 1), "step to next key");
    expectColor(g.evaluate(0.5f), Vec4(0, 1, 0, 1), "on a key");
    expectColor(g.evaluate(0.6f), Vec4(0, 0, 1, 1), "past it");
}

TEST(GradientTest, KeysAreClampedThenSortedKeepingTheOrderOfEqualTimes) {
    Gradient g;
    // The time of -3 becomes 0, which puts the second key ahead of the two at 0.5.
    g.setKeys({{Vec4(1, 0, 0, 1), 0.5f}, {Vec4(0, 1, 0, 1), -3.0f}, {Vec4(0, 0, 1, 1), 0.5f}}, {});
    g.setMode(GradientMode::Fixed);
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_EQ(g.colorKeys()[0].time, 0.0f);
    expectColor(g.colorKeys()[0].color, Vec4(0, 1, 0, 1), "the clamped key first");
    expectColor(g.colorKeys()[1].color, Vec4(1, 0, 0, 1), "of two keys at 0.5, the one given first");
    expectColor(g.colorKeys()[2].color, Vec4(0, 0, 1, 1), "then the other");
    expectColor(g.evaluate(0.25f), Vec4(1, 0, 0, 1), "a step takes the next key");
    // Setting again replaces every key.
    g.setKeys({{Vec4(0, 0, 1, 1), 0.0f}}, {{0.5f, 0.0f}});
    ASSERT_EQ(g.colorKeys().size(), 1u);
    // The only alpha key has the value 0.5 at time 0, and both lists hold their last key up to
    // 0.7.
    expectColor(g.evaluate(0.7f), Vec4(0, 0, 1, 0.5f), "one key each");
}

TEST(GradientTest, TwoColorShorthandBlendsAlphaToo) {
    Gradient g = Gradient::twoColor(Vec4(0, 0, 0, 0), Vec4(1, 1, 1, 1));
    expectColor(g.evaluate(0.25f), Vec4(0.25f), "quarter");
}

}  // namespace
