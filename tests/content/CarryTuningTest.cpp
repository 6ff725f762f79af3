// The carrying loop's tuning: the shipped values, and values out of range or of the wrong kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Tuning.h"
#include "platform/tween/Ease.h"

using content::Tuning;

namespace {

// Tuning is read from the shipped file in one test and from short inline texts in the other.
// Loading does not stop at a bad value: it adds a message to the caller's list and leaves the
// default in that field, so the tests look at both the list and the resulting fields.
TEST(CarryTuning, TheShippedFileHasTheGamesFlightAndJuiceValues) {
    std::vector<std::string> problems;
    Tuning t = Tuning::load(Tuning::defaultPath(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(t.stack.carrierFlight, 0.35f);
    EXPECT_EQ(Tuning::ease(t.stack.carrierEase), eng::Ease::InOutQuad);
    EXPECT_FLOAT_EQ(t.stack.goblinSpacing, 0.45f);
    EXPECT_FLOAT_EQ(t.stack.bottleSpacing, 0.35f);
    EXPECT_FLOAT_EQ(t.juice.duration, 0.4f);
    EXPECT_FLOAT_EQ(t.juice.durationOfHammer, 0.25f);
    EXPECT_FLOAT_EQ(t.juice.hammerLift, 0.6f);
    // Compared with the built-in default instead of a number, so the file and the code must agree
    // on it.
    EXPECT_FLOAT_EQ(t.stack.landingGrace, Tuning{}.stack.landingGrace);
}

TEST(CarryTuning, BadValuesAreNamedAndKeepTheirDefaults) {
    // Each text breaks one key, by range, by kind or by not being finite; nan and inf are valid
    // TOML floats, so they get past the parser.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[stack]\ncarrier_flight = -1.0\n", "'stack.carrier_flight' must be at least 0 and at most 10"},
        {"[stack]\ncarrier_flight = nan\n", "'stack.carrier_flight' must be a finite number"},
        {"[stack]\nbottle_spacing = 0.0\n", "'stack.bottle_spacing' must be at least 0.01 and at most 5"},
        {"[stack]\ncarrier_ease = \"Wobbly\"\n", "'stack.carrier_ease' must be the name of an ease"},
        {"[stack]\ncarrier_ease = 3\n", "'stack.carrier_ease' must be the name of an ease"},
        {"[stack]\nlanding_grace = inf\n", "'stack.landing_grace' must be a finite number"},
        {"[juice]\nduration_of_hammer = 0.0\n", "'juice.duration_of_hammer' must be above 0"},
        {"[juice]\nhammer_lift = 1e9\n", "'juice.hammer_lift' must be at least 0 and at most 5"},
    };
    const Tuning d;
    for (auto& c : cases) {
        std::vector<std::string> problems;
        Tuning t = Tuning::parse(c.text, "test.toml", problems);
        // The message may stand anywhere in the list and carry more text around the expected part.
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(c.says) != std::string::npos; }))
            << c.text << (problems.empty() ? "(no problem reported)" : problems.front());
        // All six fields are checked for every row, so a bad value must not disturb its neighbours
        // either.
        EXPECT_FLOAT_EQ(t.stack.carrierFlight, d.stack.carrierFlight);
        EXPECT_EQ(t.stack.carrierEase, d.stack.carrierEase);
        EXPECT_FLOAT_EQ(t.stack.bottleSpacing, d.stack.bottleSpacing);
        EXPECT_FLOAT_EQ(t.stack.landingGrace, d.stack.landingGrace);
        EXPECT_FLOAT_EQ(t.juice.durationOfHammer, d.juice.durationOfHammer);
        EXPECT_FLOAT_EQ(t.juice.hammerLift, d.juice.hammerLift);
    }
    std::vector<std::string> problems;
    // Zero is the lowest flight time accepted, while bottle_spacing and duration_of_hammer refuse
    // it above.
    Tuning ok = Tuning::parse("[stack]\ncarrier_ease = \"OutSine\"\ncarrier_flight = 0\n", "t", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(Tuning::ease(ok.stack.carrierEase), eng::Ease::OutSine);
    EXPECT_EQ(ok.stack.carrierFlight, 0.0f);
}

}  // namespace
