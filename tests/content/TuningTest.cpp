// The tuning file: the shipped one matches the defaults; bad files get precise messages.
#include <gtest/gtest.h>

#include "content/Tuning.h"

using content::Tuning;

namespace {

bool anyContains(const std::vector<std::string>& lines, const std::string& needle) {
    for (auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

TEST(Tuning, ShippedFileReadsCleanAndMatchesTheBuiltInValues) {
    std::vector<std::string> problems;
    Tuning t = Tuning::load(Tuning::defaultPath(), problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    Tuning d;
    EXPECT_EQ(t.levels.coinTarget, d.levels.coinTarget);
    EXPECT_EQ(t.levels.formationWidth, d.levels.formationWidth);
    EXPECT_EQ(t.levels.formationLength, d.levels.formationLength);
    EXPECT_EQ(t.levels.formationSpread, d.levels.formationSpread);
    EXPECT_EQ(t.hammer.startCapacity, d.hammer.startCapacity);
    EXPECT_FLOAT_EQ(t.hammer.multiplierDamage, d.hammer.multiplierDamage);
    EXPECT_EQ(t.camera.offset, d.camera.offset);
    EXPECT_FLOAT_EQ(t.rage.rageDrain, d.rage.rageDrain);
}

TEST(Tuning, ProblemsNameTheLineAndKeyAndKeepDefaults) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[player]\nnormal_speed = \"fast\"\n", "test.toml:2:16: 'player.normal_speed' must be a number"},
        {"[levels]\ncoin_target = [1, \"x\"]\n", "'levels.coin_target' must be a list of whole numbers"},
        {"[levels]\ncoin_target = []\n", "at least one"},
        {"[player]\nnormal_sped = 3\n", "unknown key 'player.normal_sped'"},
        {"[player\nnormal_speed = 3\n", "test.toml:1:"},
        {"[levels]\ncount = 0\n", "at least 1"},
    };
    for (auto& c : cases) {
        std::vector<std::string> problems;
        Tuning t = Tuning::parse(c.text, "test.toml", problems);
        EXPECT_TRUE(anyContains(problems, c.says))
            << c.text << " -> " << (problems.empty() ? "" : problems[0]);
        EXPECT_FLOAT_EQ(t.player.normalSpeed, 6.0f) << c.text;
        EXPECT_EQ(t.levels.coinTarget.size(), 10u) << c.text;
    }
}

TEST(Tuning, GoodValuesOverrideTheDefaults) {
    std::vector<std::string> problems;
    Tuning t = Tuning::parse("[player]\nnormal_speed = 8\n[levels]\narmies = [1, 3]\n", "t", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(t.player.normalSpeed, 8.0f);  // a whole number is fine for a float
    EXPECT_EQ(t.levels.armies, (std::vector<int>{1, 3}));
}

// The store's prices and the coin flight out of range (or NaN) keep their defaults.
TEST(Tuning, StoreAndCoinValuesOutOfRangeKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[store]\nhammer_size_cost = 0\n", "'store.hammer_size_cost' must be from 1 to 1000000"},
        {"[store]\ncapacity_cost = -10\n", "'store.capacity_cost' must be from 1"},
        {"[store]\nmax_upgrade = 99\n", "'store.max_upgrade' must be from 0 to 30"},
        {"[coins]\ncount = 500\n", "'coins.count' must be from 0 to 32"},
        {"[coins]\nmin_time = nan\n", "'coins.min_time' must be from"},
        {"[coins]\nmax_time = 0\n", "'coins.max_time' must be from"},
    };
    const Tuning d;
    for (auto& c : cases) {
        std::vector<std::string> problems;
        Tuning t = Tuning::parse(c.text, "test.toml", problems);
        EXPECT_TRUE(anyContains(problems, c.says))
            << c.text << " -> " << (problems.empty() ? "" : problems[0]);
        EXPECT_EQ(t.store.hammerSizeCost, d.store.hammerSizeCost) << c.text;
        EXPECT_EQ(t.store.capacityCost, d.store.capacityCost) << c.text;
        EXPECT_EQ(t.store.maxUpgrade, d.store.maxUpgrade) << c.text;
        EXPECT_EQ(t.coins.count, d.coins.count) << c.text;
        EXPECT_FLOAT_EQ(t.coins.minTime, d.coins.minTime) << c.text;
        EXPECT_FLOAT_EQ(t.coins.maxTime, d.coins.maxTime) << c.text;
    }
    std::vector<std::string> problems;
    Tuning t = Tuning::parse("[store]\nhammer_power_cost = 40\nmax_upgrade = 0\n", "t", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(t.store.hammerPowerCost, 40);
    EXPECT_EQ(t.store.maxUpgrade, 0);
}

}  // namespace
