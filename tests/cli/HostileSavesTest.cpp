// The game binary on edited prefs files: each one runs headless with a walk into the army. The
// level it plays is in range, the player stands somewhere real, every good value survives, the
// corrections are logged, and the hammer still knocks goblins down.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each row of the table becomes a prefs file in a fresh temporary folder, and one parameterised
// test plays the game on it in a separate process for 14 seconds, with a fixed seed and a scripted
// joystick. The test then judges the run by its exit code, the JSON state it dumps and the output
// it printed, against what the row expects.
struct HostilePrefs {
    const char* name;
    std::string values;  // the inside of "values"
    int level;           // the level that is played
    json kept;           // values the dump must show as they are (or as corrected)
    std::vector<std::string> logged;
    // Pasted unquoted into the file, so it must be valid JSON by itself. It stands last so that
    // rows can leave it out.
    std::string version = "1";
};

void PrintTo(const HostilePrefs& c, std::ostream* os) {
    *os << c.name;
}

class HostileSaves : public ::testing::TestWithParam<HostilePrefs> {};

TEST_P(HostileSaves, TheRunPlaysARealLevelKeepsTheGoodValuesAndStillFights) {
    const HostilePrefs& c = GetParam();
    test::TempDir dir;
    const fs::path data = dir.path() / "D";
    fs::create_directories(data);
    // The values go between the braces as they are, so a row must supply well-formed members
    // without a trailing comma; only what they say may be wrong.
    const std::string text =
        R"({"format":"goblin-squash prefs","version":)" + c.version + R"(,"values":{)" + c.values + "}}";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the game starts.
    std::ofstream(data / "prefs") << text;
    const fs::path script = dir.path() / "walk.txt", dump = dir.path() / "out.json";
    std::ofstream(script) << "0.5 joystick 0 1\n9 joystick 0.3 1\n14 joystick 0 0\n";

    auto r = test::runGame({"--headless", "--data-dir", data.string(), "--seconds", "14", "--seed", "5",
                            "--input-script", script.string(), "--dump-state", dump.string()});
    // A failed run stops the test here, since it may have left no dump and parsing an empty stream
    // throws.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::ifstream in(dump);
    const json s = json::parse(in);

    EXPECT_EQ(s["prefs"]["Level"], c.level) << r.output;
    EXPECT_EQ(s["goblins"]["stage"], c.level);
    // JSON has no NaN or infinity and nlohmann writes them as null, so the kind is checked before
    // get<double>(), which throws on null.
    for (auto& p : s["player"]["position"]) {
        ASSERT_TRUE(p.is_number()) << s["player"];
        EXPECT_TRUE(std::isfinite(p.get<double>()));
        EXPECT_LT(std::abs(p.get<double>()), 1000.0) << s["player"];
    }
    // The player walked from the start of its level's area, 100 m a level apart.
    EXPECT_NEAR(s["player"]["position"][2].get<double>(), 100.0 * c.level, 40.0) << s["player"];
    const json& prefs = s["prefs"];
    // prefs is const, and operator[] on a const json must not be given an absent key, so
    // contains() is asked first.
    for (auto& [key, value] : c.kept.items()) {
        // null: the value was dropped.
        const json shown = prefs.contains(key) ? prefs[key] : json(nullptr);
        EXPECT_EQ(shown, value) << key << "\n" << r.output;
    }
    for (auto& line : c.logged)
        EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
    EXPECT_GT(s["goblins"]["lying"].get<int>(), 0) << "the hammer knocks goblins down";
    EXPECT_EQ(s["goblins"]["EnemyId"].size(), s["goblins"]["lying"].get<std::size_t>());
}

const std::string kMax = "2147483647", kMin = "-2147483648";

// A level outside 1..5 falls back to 1, not to the nearest end: 6 gives 1, not 5. An upgrade does
// go to the nearest end of 0..5: -1 gives 0 and 1000 gives 5. A value of the wrong kind or beyond
// 32 bits is dropped; 4294967296 is 2^32, which would pass for 0 if cut to its low 32 bits.
// GoogleTest needs the row names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EditedPrefs, HostileSaves,
    ::testing::Values(
        HostilePrefs{"LevelZero", R"("Level":0,"Reseted":1)", 1, {{"Reseted", 1}}, {R"("Level" = 0)"}},
        HostilePrefs{
            "LevelNegative", R"("Level":-7)", 1, json::object(), {R"("Level" = -7 is outside 1..5)"}},
        HostilePrefs{"LevelAboveTheCount",
                     R"("Level":6,"Tutorial1":1)",
                     1,
                     {{"Tutorial1", 1}},
                     {R"("Level" = 6 is outside 1..5; using 1)"}},
        HostilePrefs{"LevelIntMax", R"("Level":)" + kMax, 1, json::object(), {R"("Level" = )" + kMax}},
        HostilePrefs{"LevelIntMin", R"("Level":)" + kMin, 1, json::object(), {R"("Level" = )" + kMin}},
        HostilePrefs{"UpgradesNegative",
                     R"("Level":2,"Upgrade0":-1,"Upgrade1":)" + kMin + R"(,"Upgrade2":-5)",
                     2,
                     {{"Upgrade0", 0}, {"Upgrade1", 0}, {"Upgrade2", 0}},
                     {R"("Upgrade0" = -1 is outside 0..5; using 0)", R"("Upgrade1" = )" + kMin}},
        HostilePrefs{"UpgradesHuge",
                     R"("Level":3,"Upgrade0":)" + kMax + R"(,"Upgrade1":6,"Upgrade2":1000)",
                     3,
                     {{"Upgrade0", 5}, {"Upgrade1", 5}, {"Upgrade2", 5}},
                     {R"("Upgrade2" = 1000 is outside 0..5; using 5)"}},
        HostilePrefs{"UpgradesInRange",
                     R"("Upgrade0":5,"Upgrade1":2,"Upgrade2":0)",
                     1,
                     {{"Upgrade0", 5}, {"Upgrade1", 2}, {"Upgrade2", 0}},
                     {}},
        HostilePrefs{"CoinsNegative",
                     R"("Level":2,"Coin":-10,"CollectedCoin":-3,"Reseted":1)",
                     2,
                     {{"Reseted", 1}},
                     {}},
        HostilePrefs{
            "OneValueOfTheWrongKind",
            R"("Level":3,"Reseted":1,"Coin":"lots","Upgrade1":2,"Tutorial1":1,"SoundState":1)",
            3,
            {{"Reseted", 1}, {"Upgrade1", 2}, {"Tutorial1", 1}, {"SoundState", 1}, {"Coin", nullptr}},
            {R"(value of "Coin" is a string; dropped)", "kept as prefs.corrupt"}},
        HostilePrefs{"ValuesBeyondInt32",
                     R"("Level":2,"Coin":4294967296,"CollectedJuice":-9999999999)",
                     2,
                     {{"Coin", nullptr}, {"CollectedJuice", nullptr}},
                     {R"(value of "Coin" is an integer outside the 32-bit range)"}},
        HostilePrefs{"AnotherFormatVersion",
                     R"("Level":4,"Upgrade2":1)",
                     4,
                     {{"Upgrade2", 1}},
                     {"format version 7 (this build reads 1)"},
                     "7"}),
    [](const ::testing::TestParamInfo<HostilePrefs>& info) { return std::string(info.param.name); });

}  // namespace
