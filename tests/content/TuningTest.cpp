// The tuning file: the shipped one matches the defaults; bad files get precise messages.
#include <gtest/gtest.h>

#include <functional>

#include "content/Tuning.h"

using content::Tuning;

namespace {

// Feeds TOML text to the tuning reader and checks two results side by side: the values it returns
// and the list of problems it fills in. A rejected value leaves the built-in one in place, so a
// default-constructed Tuning serves as the yardstick. Tables of cases pair a text with a piece of
// its expected message, matched as a substring, so a case can pin the position, the key or the
// range as it needs. Further tests cover the edges of ranges, values corrected against each other,
// and the list of skins.
bool anyContains(const std::vector<std::string>& lines, const std::string& needle) {
    for (auto& l : lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

// Compares the shipped file with a default-constructed Tuning, so a number changed in one place
// and not in the other shows up here. The fields are a selection from several sections; the skins
// are compared as a whole list.
TEST(Tuning, ShippedFileReadsCleanAndMatchesTheBuiltInValues) {
    std::vector<std::string> problems;
    Tuning t = Tuning::load(Tuning::defaultPath(), problems);
    // The streamed text is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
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
    EXPECT_EQ(t.skins, d.skins);
}

// Covers a wrong type, a wrong list entry, an empty list, a misspelt key, broken syntax and a
// number below its range. After each of them parse still returns a usable Tuning.
TEST(Tuning, ProblemsNameTheLineAndKeyAndKeepDefaults) {
    // Positions in the messages count from 1 and point at the value, not the key: "normal_speed =
    // " takes 15 characters, so its value stands at 2:16. For a list they point at the faulty
    // entry, as with "x" at 2:19.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[player]\nnormal_speed = \"fast\"\n", "test.toml:2:16: 'player.normal_speed' must be a number"},
        {"[levels]\ncoin_target = [1, \"x\"]\n",
         "test.toml:2:19: 'levels.coin_target' entry 2 must be a whole number"},
        {"[levels]\ncoin_target = []\n", "must be a list of at least 1 and at most 1000 whole numbers"},
        {"[player]\nnormal_sped = 3\n", "unknown key 'player.normal_sped'"},
        {"[player\nnormal_speed = 3\n", "test.toml:1:"},
        {"[levels]\ncount = 0\n", "at least 1"},
    };
    for (auto& c : cases) {
        std::vector<std::string> problems;
        Tuning t = Tuning::parse(c.text, "test.toml", problems);
        EXPECT_TRUE(anyContains(problems, c.says))
            << c.text << " -> " << (problems.empty() ? "" : problems[0]);
        // Holds for each case, including the misspelt key and the text that does not parse:
        // neither may disturb a setting it failed to name.
        EXPECT_FLOAT_EQ(t.player.normalSpeed, 6.0f) << c.text;
        // One wrong entry rejects its whole list. [1, "x"] must leave the ten built-in targets,
        // not a list holding just the 1.
        EXPECT_EQ(t.levels.coinTarget.size(), 10u) << c.text;
    }
}

// Sets one number and one list in two sections and expects no message at all, so leaving out the
// other keys and sections is not a problem in itself.
TEST(Tuning, GoodValuesOverrideTheDefaults) {
    std::vector<std::string> problems;
    Tuning t = Tuning::parse("[player]\nnormal_speed = 8\n[levels]\narmies = [1, 3]\n", "t", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_FLOAT_EQ(t.player.normalSpeed, 8.0f);  // a whole number is fine for a float
    // A list in the file replaces the built-in one as a whole; the entries are not merged, and the
    // length may differ from the built-in length.
    EXPECT_EQ(t.levels.armies, (std::vector<int>{1, 3}));
}

// Values of the right kind but outside their range, or not numbers at all: each is reported at
// its own line and column and the built-in value stays.
TEST(Tuning, OutOfRangeAndNonFiniteValuesKeepTheBuiltInValue) {
    using Get = std::function<double(const Tuning&)>;
    // Each case carries a getter for the setting its text tries to change. Returning double lets
    // floats, whole numbers and list sizes go through one comparison; the size is used where a
    // list of another length would show that the bad text was taken.
    struct Case {
        const char* text;
        const char* says;
        Get get;
    } cases[] = {
        {"[swing]\nclip_length = nan\n", "t.toml:2:15: 'swing.clip_length' must be a finite number (got nan)",
         [](const Tuning& t) { return t.swing.clipLength; }},
        {"[player]\nnormal_speed = inf\n",
         "t.toml:2:16: 'player.normal_speed' must be a finite number (got inf)",
         [](const Tuning& t) { return t.player.normalSpeed; }},
        {"[player]\nnormal_speed = -1\n",
         "'player.normal_speed' must be at least 0 and at most 1000 (got -1)",
         [](const Tuning& t) { return t.player.normalSpeed; }},
        {"[juice]\nduration = 0\n", "'juice.duration' must be above 0",
         [](const Tuning& t) { return t.juice.duration; }},
        {"[stack]\ncarrier_flight = -0.1\n", "'stack.carrier_flight' must be at least 0",
         [](const Tuning& t) { return t.stack.carrierFlight; }},
        {"[coins]\ncount = 0\n", "'coins.count' must be at least 1",
         [](const Tuning& t) { return t.coins.count; }},
        {"[store]\nmax_upgrade = -1\n", "'store.max_upgrade' must be at least 0",
         [](const Tuning& t) { return t.store.maxUpgrade; }},
        {"[hammer]\nstart_capacity = 0\n", "'hammer.start_capacity' must be at least 1",
         [](const Tuning& t) { return t.hammer.startCapacity; }},
        {"[hammer]\nstart_capacity = 9999999999\n",
         "'hammer.start_capacity' must be at least 1 and at most 10000",
         [](const Tuning& t) { return t.hammer.startCapacity; }},
        {"[store]\ncapacity_cost = -5\n", "'store.capacity_cost' must be at least 1",
         [](const Tuning& t) { return t.store.capacityCost; }},
        {"[rage]\nrage_drain = -0.5\n", "'rage.rage_drain' must be at least 0",
         [](const Tuning& t) { return t.rage.rageDrain; }},
        {"[rage]\namount_to_increase = 0\n", "'rage.amount_to_increase' must be above 0",
         [](const Tuning& t) { return t.rage.amountToIncrease; }},
        {"[world]\nslot_distance = 0\n", "'world.slot_distance' must be above 0",
         [](const Tuning& t) { return t.world.slotDistance; }},
        {"[world]\nstart_z = 1e300\n", "'world.start_z' must be at least -100000",
         [](const Tuning& t) { return t.world.startZ; }},
        {"[camera]\nfield_of_view = 180\n", "'camera.field_of_view' must be at least 1 and at most 179",
         [](const Tuning& t) { return t.camera.fieldOfView; }},
        {"[camera]\noffset = [0, nan, 1]\n", "t.toml:2:14: 'camera.offset' entry 2 must be a finite number",
         [](const Tuning& t) { return t.camera.offset[1]; }},
        {"[camera]\noffset = [0, 1]\n", "'camera.offset' must be a list of exactly 3 numbers",
         [](const Tuning& t) { return t.camera.offset[2]; }},
        {"[levels]\nformation_width = [6, 0, 8]\n",
         "t.toml:2:23: 'levels.formation_width' entry 2 must be at least 1",
         [](const Tuning& t) { return t.levels.formationWidth[1]; }},
        {"[levels]\nformation_length = [-4]\n", "'levels.formation_length' entry 1 must be at least 1",
         [](const Tuning& t) { return t.levels.formationLength[0]; }},
        {"[levels]\narmies = [2, 0]\n", "'levels.armies' entry 2 must be at least 1",
         [](const Tuning& t) { return t.levels.armies.size(); }},
        {"[levels]\nformation_spread = [0.5, -0.1]\n", "'levels.formation_spread' entry 2 must be at least 0",
         [](const Tuning& t) { return t.levels.formationSpread[1]; }},
        {"[levels]\nformation_spread = [inf]\n", "'levels.formation_spread' entry 1 must be a finite number",
         [](const Tuning& t) { return t.levels.formationSpread[0]; }},
        {"[levels]\ncoin_target = [0]\n", "'levels.coin_target' entry 1 must be at least 1",
         [](const Tuning& t) { return t.levels.coinTarget[0]; }},
        {"[levels]\narmies = []\n", "'levels.armies' must be a list of at least 1",
         [](const Tuning& t) { return t.levels.armies.size(); }},
        // A whole number must be written as one: 4.0 is not taken as 4, nor a float far beyond
        // the integers as anything at all.
        {"[hammer]\nstart_capacity = 4.0\n", "t.toml:2:18: 'hammer.start_capacity' must be a whole number",
         [](const Tuning& t) { return t.hammer.startCapacity; }},
        {"[levels]\ncount = -1.0e104\n", "t.toml:2:9: 'levels.count' must be a whole number",
         [](const Tuning& t) { return t.levels.count; }},
        {"[levels]\narmies = [2, 3.0]\n", "t.toml:2:14: 'levels.armies' entry 2 must be a whole number",
         [](const Tuning& t) { return t.levels.armies.size(); }},
        {"[levels]\ncount = 101\n", "t.toml:2:9: 'levels.count' must be at least 1 and at most 100 (got 101)",
         [](const Tuning& t) { return t.levels.count; }},
        {"[levels]\ncount = 11\n",
         "t.toml:2:9: 'levels.count' (11) must be at most the number of coin targets (10)",
         [](const Tuning& t) { return t.levels.count; }},
        {"[swing]\nhit_time = 0.8\n", "t.toml:2:12: the swing needs hit_time <= end_time <= clip_length",
         [](const Tuning& t) { return t.swing.hitTime; }},
    };
    // Untouched built-in values, read through the same getter as the parsed ones.
    const Tuning d;
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        Tuning t = Tuning::parse(c.text, "t.toml", problems);
        // One mistake must give exactly one message, not a second one from a later check on the
        // same value. The assertion is fatal because the next line reads problems[0].
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << c.text << " -> " << problems[0];
        // Exact equality is right even for floats, since a kept value is the same built-in number
        // on both sides. A NaN that slipped through would fail here too, because NaN is not equal
        // to anything.
        EXPECT_EQ(c.get(t), c.get(d)) << c.text;
    }
}

// Some values are valid alone but not together. Here the reader changes them to something that
// fits and says so, instead of falling back to the built-in values.
TEST(Tuning, ValuesCheckedTogetherAreMendedWithAMessage) {
    std::vector<std::string> problems;
    // Three coin targets but the built-in five levels: the count follows the table.
    Tuning t =
        Tuning::parse("[levels]\ncoin_target = [10, 20, 30]\n[coins]\nmin_time = 0.5\nmax_time = 0.3\n",
                      "t.toml", problems);
    // Both messages are indexed below, so the test has to stop here if either is absent.
    ASSERT_EQ(problems.size(), 2u);
    // The count of 5 is the built-in one and does not stand in the text, so the message has a file
    // name but no line or column. A count written in the file above the table's length is treated
    // differently: it is reported at its own position and the built-in count stays.
    EXPECT_EQ(problems[0],
              "t.toml: 'levels.count' (5) must be at most the number of coin targets (3); using 3");
    EXPECT_EQ(t.levels.count, 3);
    // The position is that of max_time: its line is the fifth, and "max_time = " takes 11
    // characters, so the value starts in column 12.
    EXPECT_NE(problems[1].find("t.toml:5:12: 'coins.max_time' is below 'coins.min_time'; swapped"),
              std::string::npos)
        << problems[1];
    // The text gives 0.5 as the minimum and 0.3 as the maximum; after the swap the smaller is the
    // minimum, so neither number is lost.
    EXPECT_FLOAT_EQ(t.coins.minTime, 0.3f);
    EXPECT_FLOAT_EQ(t.coins.maxTime, 0.5f);
}

// Limits are inclusive: a speed of 0, a field of view of 179, a spread of 0 and an army of 1 pass
// without a message. The count of 10 equals the number of built-in coin targets, the most it may
// be.
TEST(Tuning, EdgesOfTheRangesAreAccepted) {
    std::vector<std::string> problems;
    Tuning t = Tuning::parse(
        "[levels]\ncount = 10\narmies = [1]\nformation_spread = [0]\n[player]\nnormal_speed = 0\n"
        "[camera]\nfield_of_view = 179\n[rage]\namount_to_increase = 1\n",
        "t.toml", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(t.levels.count, 10);
    EXPECT_FLOAT_EQ(t.player.normalSpeed, 0.0f);
    EXPECT_FLOAT_EQ(t.camera.fieldOfView, 179.0f);
}

// The store's prices and the coin flight out of range (or NaN) keep their defaults.
TEST(Tuning, StoreAndCoinValuesOutOfRangeKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[store]\nhammer_size_cost = 0\n", "'store.hammer_size_cost' must be at least 1 and at most 1e+06"},
        {"[store]\ncapacity_cost = -10\n", "'store.capacity_cost' must be at least 1"},
        {"[store]\nmax_upgrade = 99\n", "'store.max_upgrade' must be at least 0 and at most 30"},
        {"[coins]\ncount = 500\n", "'coins.count' must be at least 1 and at most 32"},
        {"[coins]\nmin_time = nan\n", "'coins.min_time' must be a finite number"},
        {"[coins]\nmax_time = 0\n", "'coins.max_time' must be at least 0.01"},
    };
    const Tuning d;
    for (auto& c : cases) {
        std::vector<std::string> problems;
        Tuning t = Tuning::parse(c.text, "test.toml", problems);
        EXPECT_TRUE(anyContains(problems, c.says))
            << c.text << " -> " << (problems.empty() ? "" : problems[0]);
        // All six settings are compared after each case, not just the one in the text, so a bad
        // price cannot disturb its neighbours. For max_time = 0 this also shows that the value is
        // dropped before the two times are compared: had it been kept, the swap would have made
        // the minimum 0.
        EXPECT_EQ(t.store.hammerSizeCost, d.store.hammerSizeCost) << c.text;
        EXPECT_EQ(t.store.capacityCost, d.store.capacityCost) << c.text;
        EXPECT_EQ(t.store.maxUpgrade, d.store.maxUpgrade) << c.text;
        EXPECT_EQ(t.coins.count, d.coins.count) << c.text;
        EXPECT_FLOAT_EQ(t.coins.minTime, d.coins.minTime) << c.text;
        EXPECT_FLOAT_EQ(t.coins.maxTime, d.coins.maxTime) << c.text;
    }
    std::vector<std::string> problems;
    // Valid values in the same section are taken; 0 is the lowest max_upgrade allowed.
    Tuning t = Tuning::parse("[store]\nhammer_power_cost = 40\nmax_upgrade = 0\n", "t", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(t.store.hammerPowerCost, 40);
    EXPECT_EQ(t.store.maxUpgrade, 0);
}

// Each [[skins]] table is one skin, in file order. The first gives just a name and the second
// nearly every key, so both the filling in of absent keys and the reading of given ones are
// covered.
TEST(Tuning, SkinsAreReadAsAListOfTables) {
    std::vector<std::string> problems;
    const Tuning t = Tuning::parse(R"([[skins]]
name = "Plain"

[[skins]]
name = "Sunny"
price = 70
shirt = "#FFD000"
headgear = "crown"
hammer_head = "gem"
hammer_material = "gold"
)",
                                   "t", problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    // The file decides how many skins there are: two tables give two skins. The entries are
    // indexed below, so a wrong size ends the test.
    ASSERT_EQ(t.skins.size(), 2u);
    // Absent keys are filled in by position: the first table falls back on the first built-in
    // skin, the second on the second.
    const std::vector<content::SkinLook> builtIn = content::defaultSkins();
    EXPECT_EQ(t.skins[0].name, "Plain");
    EXPECT_EQ(t.skins[0].shirt, builtIn[0].shirt) << "a key left out keeps the built-in skin's value";
    EXPECT_EQ(t.skins[1].price, 70);
    // The six hex digits after the # become one number, red in the highest byte: "#FFD000" is
    // 0xFFD000.
    EXPECT_EQ(t.skins[1].shirt, 0xFFD000u);
    // The second table has no trousers key, so this comes from built-in skin 1, not from skin 0.
    EXPECT_EQ(t.skins[1].trousers, builtIn[1].trousers);
    EXPECT_EQ(t.skins[1].headgear, content::Headgear::Crown);
    EXPECT_EQ(t.skins[1].hammerHead, content::HammerHead::Gem);
    EXPECT_EQ(t.skins[1].hammerMaterial, content::HammerMaterial::Gold);
}

// Skins are accepted or rejected as a list. One wrong value in any table brings back the complete
// built-in list, so a mix of file and built-in skins cannot arise from an error.
TEST(Tuning, AWrongSkinKeepsTheBuiltInSkinsWhole) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"[[skins]]\nshirt = \"red\"\n",
         "t:2:9: 'skins' entry 1 'shirt' must be a colour written \"#RRGGBB\""},
        {"[[skins]]\n[[skins]]\nheadgear = \"tophat\"\n",
         "'skins' entry 2 'headgear' must be one of none, cap"},
        {"[[skins]]\nprice = -1\n", "'price' must be a whole number from 0 to 1000000000"},
        // A price written as a float: 70.0 is not 70, and 1e308 was cast with undefined behaviour.
        {"[[skins]]\nprice = 70.0\n", "'price' must be a whole number from 0 to 1000000000"},
        {"[[skins]]\nprice = 1e308\n", "'price' must be a whole number from 0 to 1000000000"},
        {"[[skins]]\nname = \"\"\n", "'name' must be a name of 1 to 16 characters"},
        {"skins = []\n", "'skins' must be 1 to 8 [[skins]] tables"},
        {"skins = 3\n", "'skins' must be 1 to 8 [[skins]] tables"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> problems;
        const Tuning t = Tuning::parse(c.text, "t", problems);
        EXPECT_TRUE(anyContains(problems, c.says))
            << c.text << " -> " << (problems.empty() ? "" : problems[0]);
        // In the case with "tophat" the first table has nothing wrong, yet it is dropped together
        // with the second.
        EXPECT_EQ(t.skins, content::defaultSkins()) << c.text;
    }
    std::vector<std::string> problems;
    // An unknown key is milder than a wrong value: it is reported and skipped, and the list still
    // counts. The size of 1 shows that the file's single table was used and not the built-in list.
    const Tuning t = Tuning::parse("[[skins]]\nhat = \"cap\"\n", "t", problems);
    EXPECT_TRUE(anyContains(problems, "t:2:7: unknown key 'hat' in 'skins' entry 1 (ignored)"));
    EXPECT_EQ(t.skins.size(), 1u);
}

}  // namespace
