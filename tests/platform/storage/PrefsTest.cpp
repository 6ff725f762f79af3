// Prefs: defaults, persistence, corrupt files, failed writes.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <map>

#include "platform/base/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/Prefs.h"
#include "support/SaveFiles.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Two engines over one folder stand in for two runs of the game, and the inner scope ends the
// first before the second opens. A missing key reads 0, so only hasKey can tell it from a stored
// 0. "Coin" is set and deleted within the first run and must still be absent in the second.
TEST(Prefs, MissingKeysReadZeroAndValuesSurviveARestart) {
    test::TempDir dir;
    {
        test::TestEngine t(dir.path());
        t.start();
        EXPECT_EQ(Prefs::getInt("Level"), 0);
        EXPECT_FALSE(Prefs::hasKey("Level"));
        Prefs::setInt("Level", 3);
        Prefs::setInt("Coin", 120);
        Prefs::deleteKey("Coin");
        t.step();  // the first change after a quiet second is saved at the end of its frame
        // The write is not finished when step returns, so the disk may be looked at only after
        // this wait.
        t.engine().saves().waitForWrites();
        EXPECT_EQ(test::DiskSave(dir.path()).pref("Level"), 3);
    }
    // No start() here: the saved values must be readable as soon as the engine is constructed.
    test::TestEngine t(dir.path());
    EXPECT_EQ(Prefs::getInt("Level"), 3);
    EXPECT_FALSE(Prefs::hasKey("Coin"));
    Prefs::deleteAll();
    EXPECT_EQ(Prefs::getInt("Level"), 0);
}

// Both arguments are pasted in as raw JSON: values is the inside of the object without its braces,
// and a version of "1" with its quotes becomes a JSON string rather than a number. With "Level":3
// and the default version the result ends in "version":1,"values":{"Level":3}}.
std::string prefsText(const std::string& values, const std::string& version = "1") {
    return R"({"format":"goblin-squash prefs","version":)" + version + R"(,"values":{)" + values + "}}";
}

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, not an error.
std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Damage to the file as a whole voids everything in it: the case without a format still holds a
// good "Level":3, and that value must not be taken over. Damage to a single value is handled
// differently, in OneBadValueLosesOnlyThatValue.
TEST(Prefs, AFileThatCannotBeReadAtAllIsMovedAsideAndStartsEmpty) {
    const std::string cases[] = {"",
                                 "{not json",
                                 R"({"format":"other","version":1,"values":{}})",
                                 R"({"format":7,"version":1,"values":{}})",
                                 R"({"version":1,"values":{"Level":3}})",
                                 R"({"format":"goblin-squash prefs","version":1,"values":[1]})",
                                 R"({"format":"goblin-squash prefs","version":1})",
                                 R"([1,2,3])"};
    for (const auto& text : cases) {
        test::TempDir dir;
        std::ofstream(dir.path() / "prefs") << text;
        LogCapture logs;
        // Prefs are loaded while the engine is constructed, so the log capture has to exist before
        // this line to see the message.
        test::TestEngine t(dir.path());
        EXPECT_TRUE(t.engine().prefs().values().empty()) << text;
        EXPECT_EQ(readText(dir.path() / "prefs.corrupt"), text);
        EXPECT_FALSE(fs::exists(dir.path() / "prefs")) << text;
        EXPECT_EQ(logs.count("moved aside as prefs.corrupt"), 1) << text;
    }
}

// The two extremes are the ends of the 32-bit range, the last values accepted before the range
// errors of the next test begin.
TEST(Prefs, EveryIntegerLoadsBackExactlyZeroAndNegativesIncluded) {
    test::TempDir dir;
    std::ofstream(dir.path() / "prefs")
        << prefsText(R"("zero":0,"minusOne":-1,"low":-2147483648,"high":2147483647,"Level":3)");
    LogCapture logs;
    test::TestEngine t(dir.path());
    // The comparator is part of a map's type, so it is spelled out here to match the map that
    // values() gives. The map sorts its keys, so their order in the file does not matter.
    const std::map<std::string, int, std::less<>> expected = {
        {"zero", 0}, {"minusOne", -1}, {"low", INT_MIN}, {"high", INT_MAX}, {"Level", 3}};
    EXPECT_EQ(t.engine().prefs().values(), expected);
    for (auto& line : logs.lines())  // a clean file: nothing to complain of
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    // Loading alone must not count as a change, or every start would rewrite an undamaged file.
    EXPECT_FALSE(t.engine().prefs().dirty());
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.corrupt"));
}

// Whole-looking 3.0 is refused too, because the JSON type decides and not the numeric value.
// 2147483648 and -2147483649 lie one step outside the range at either end; 18446744073709551615
// fits only an unsigned 64-bit integer and would turn into -1 if it were cut to 32 bits.
TEST(Prefs, OneBadValueLosesOnlyThatValue) {
    struct Case {
        const char* value;
        const char* says;
    } cases[] = {{R"("lots")", "is a string"},
                 {"2.5", "is a fraction (2.5)"},
                 {"3.0", "is a fraction"},
                 {"true", "is a true/false value"},
                 {"null", "is null"},
                 {"[1]", "is a list"},
                 {R"({"a":1})", "is an object"},
                 {"2147483648", "is an integer outside the 32-bit range"},
                 {"-2147483649", "is an integer outside the 32-bit range"},
                 {"18446744073709551615", "is an integer outside the 32-bit range"}};
    for (auto& c : cases) {
        test::TempDir dir;
        // The bad "Coin" sits between two good values on each side, so a loader that stopped at
        // the first error would keep 2 instead of 4.
        const std::string text = prefsText(R"("Level":3,"Reseted":1,"Coin":)" + std::string(c.value) +
                                           R"(,"Upgrade1":0,"Tutorial1":-4)");
        std::ofstream(dir.path() / "prefs") << text;
        LogCapture logs;
        {
            test::TestEngine t(dir.path());
            const std::map<std::string, int, std::less<>> kept = {
                {"Level", 3}, {"Reseted", 1}, {"Upgrade1", 0}, {"Tutorial1", -4}};
            EXPECT_EQ(t.engine().prefs().values(), kept) << c.value;
            EXPECT_EQ(logs.count("value of \"Coin\" " + std::string(c.says)), 1) << c.value;
            EXPECT_EQ(logs.count("kept 4 value(s); the original is kept as prefs.corrupt"), 1) << c.value;
            EXPECT_EQ(readText(dir.path() / "prefs.corrupt"), text);
            t.step();  // rewritten clean at the end of the frame
        }
        // Started after the damaged load, so that only a complaint about the rewritten save would
        // show up here.
        LogCapture quiet;
        const auto again = test::DiskSave(dir.path()).prefs();
        EXPECT_EQ(again.at("Reseted"), 1) << c.value;
        EXPECT_FALSE(again.contains("Coin"));
        EXPECT_TRUE(quiet.lines().empty()) << c.value;
        EXPECT_FALSE(fs::exists(dir.path() / "prefs")) << "carried over into the snapshot";
    }
}

// The format name still matches, so an unexpected version does not void the file: integers are
// kept and "Skin2" is dropped as a bad value. A version that is not an integer, such as the string
// "1" or 1.5, is reported as no version at all.
TEST(Prefs, AnotherFormatVersionKeepsItsIntegersAndACopyOfTheFile) {
    struct Case {
        const char* version;
        const char* says;
    } cases[] = {{"2", "format version 2 (this build reads 1)"},
                 {"0", "format version 0"},
                 {R"("1")", "no format version"},
                 {"1.5", "no format version"}};
    for (auto& c : cases) {
        test::TempDir dir;
        const std::string text = prefsText(R"("Level":4,"Coin":-3,"Skin2":"gold")", c.version);
        std::ofstream(dir.path() / "prefs") << text;
        LogCapture logs;
        test::TestEngine t(dir.path());
        const std::map<std::string, int, std::less<>> kept = {{"Level", 4}, {"Coin", -3}};
        EXPECT_EQ(t.engine().prefs().values(), kept) << c.version;
        EXPECT_EQ(logs.count(c.says), 1) << c.version;
        EXPECT_EQ(logs.count("\"Skin2\" is a string"), 1) << c.version;
        EXPECT_EQ(readText(dir.path() / "prefs.corrupt"), text) << c.version;
        EXPECT_TRUE(t.engine().prefs().dirty());
    }
}

// The two files are damaged in different ways, one unreadable and one with a single bad value, yet
// both draw on the same series of names, so the second copy becomes prefs.corrupt.1.
TEST(Prefs, EachDamagedFileKeepsItsOwnCopy) {
    test::TempDir dir;
    std::ofstream(dir.path() / "prefs") << "{broken";
    { test::TestEngine t(dir.path()); }
    std::ofstream(dir.path() / "prefs") << prefsText(R"("Level":2,"Coin":"x")");
    {
        LogCapture logs;
        test::TestEngine t(dir.path());
        EXPECT_EQ(logs.count("kept as prefs.corrupt.1"), 1);
    }
    EXPECT_EQ(readText(dir.path() / "prefs.corrupt"), "{broken");
    EXPECT_EQ(readText(dir.path() / "prefs.corrupt.1"), prefsText(R"("Level":2,"Coin":"x")"));
}

TEST(Prefs, FailedWriteKeepsValuesAndRetries) {
    test::TempDir dir;
    // Declared before the engine and therefore destroyed after it, so the simulated disk is in
    // place for the engine's whole life.
    test::FlakyDisk disk;
    disk.full = true;
    test::TestEngine t(dir.path());
    t.start();
    LogCapture logs;
    Prefs::setInt("Level", 2);
    t.run(3.0);  // the first save and two retries, a second apart
    t.engine().saves().waitForWrites();
    EXPECT_EQ(Prefs::getInt("Level"), 2);
    EXPECT_EQ(logs.count("could not save the game"), 1);  // once, not every try
    disk.full = false;
    // Slightly more than the one-second retry gap, so one further try falls within this run, now
    // with room on the disk.
    t.run(1.1);
    t.engine().saves().waitForWrites();
    t.step();  // the writer's news reaches the frame
    EXPECT_EQ(logs.count("the game is saved again"), 1);
    EXPECT_FALSE(t.engine().saves().dirty());
    EXPECT_EQ(test::DiskSave(dir.path()).pref("Level"), 2);
}

}  // namespace
