// The offline analytics log: one JSON line per event with its time, capped and rotated, and a
// write that fails costs the event its line and nothing else.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/analytics/EventLog.h"
#include "platform/analytics/GameAnalytics.h"
#include "platform/base/Log.h"
#include "platform/base/StaticReset.h"
#include "support/TestEngine.h"

namespace {
namespace fs = std::filesystem;
using eng::EventLog;

// A missing file gives an empty vector, since the first getline fails; a torn or malformed line
// makes parse throw, which fails the calling test.
std::vector<nlohmann::json> readLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        out.push_back(nlohmann::json::parse(line));
    return out;
}

struct AnalyticsLog : ::testing::Test {
    std::optional<test::TestEngine> t;
    fs::path file, rotated;
    void SetUp() override {
        t.emplace(true);
        // The log is reached through static calls, so its state can outlive a test; the exact
        // counts below need each test to begin from zero.
        eng::StaticReset::resetAll();
        t->start();
        file = t->appFolder() / EventLog::kFileName;
        rotated = t->appFolder() / EventLog::kRotatedFileName;
    }
};

TEST_F(AnalyticsLog, OneLinePerEventWithItsTimeAndTheCallersFields) {
    // Three steps of 1/60 s come before the event, so it must carry frame 3 and a game time of
    // 0.05 s.
    t->step(3);
    eng::GameAnalytics::newProgressionEvent(eng::GameAnalytics::ProgressionStatus::Complete,
                                            "Completed Level: 2", "Lost");
    auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sdk"], "GameAnalytics");
    EXPECT_EQ(lines[0]["status"], "Complete");
    EXPECT_EQ(lines[0]["progression01"], "Completed Level: 2");
    EXPECT_EQ(lines[0]["progression02"], "Lost");
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_NEAR(lines[0]["gameTime"].get<double>(), 3.0 / 60.0, 1e-6);
    EXPECT_GT(lines[0]["utc"].get<std::int64_t>(), 0);
    ASSERT_EQ(EventLog::thisRun().size(), 1u);
    // The copy kept in memory must equal the line parsed back from disk, field for field.
    EXPECT_EQ(EventLog::thisRun()[0], lines[0]);
}

TEST_F(AnalyticsLog, AFullFileIsRotatedSoTheLogStaysWithinTwiceItsCap) {
    EventLog::setMaxBytes(2048);
    // With this padding 200 events need over 20,000 bytes, while the two files together may hold
    // 4,096, so the log has to rotate repeatedly and drop its oldest events.
    const std::string pad(100, 'x');
    for (int i = 0; i < 200; ++i)
        EventLog::append({{"sdk", "Test"}, {"n", i}, {"pad", pad}});
    ASSERT_TRUE(fs::exists(rotated));
    EXPECT_LE(fs::file_size(file), 2048u);
    EXPECT_LE(fs::file_size(rotated), 2048u);
    // The newest events are in the live file, the ones before them in the rotated one, in order.
    auto live = readLines(file), older = readLines(rotated);
    EXPECT_EQ(live.back()["n"], 199);
    // Consecutive numbers across the two files show that the last rotation neither lost nor
    // repeated an event.
    EXPECT_EQ(older.back()["n"].get<int>() + 1, live.front()["n"].get<int>());
    // The count covers all 200 events, even those rotated away, while the list in memory is
    // bounded by kRunMemory.
    EXPECT_EQ(EventLog::countThisRun(), 200u);
    EXPECT_LE(EventLog::thisRun().size(), EventLog::kRunMemory);
}

TEST_F(AnalyticsLog, AFailedWriteIsLoggedOnceAndTheNextGoodOneGoesOn) {
    fs::create_directory(file);  // a folder where the log should be: every append fails
    eng::LogCapture log;
    for (int i = 0; i < 5; ++i)
        EXPECT_NO_THROW(EventLog::append({{"sdk", "Test"}, {"n", i}}));
    EXPECT_EQ(log.count("analytics log"), 1);
    EXPECT_EQ(EventLog::countThisRun(), 5u);  // still counted for this run
    fs::remove(file);
    EventLog::append({{"sdk", "Test"}, {"n", 5}});
    // Only event 5 is in the file: the five that failed are not written later.
    EXPECT_EQ(readLines(file).size(), 1u);
    EXPECT_EQ(log.count("analytics log"), 1);
}

TEST_F(AnalyticsLog, ARotationThatCannotHappenDropsEventsRatherThanGrowing) {
    EventLog::setMaxBytes(1024);
    fs::create_directories(rotated / "blocker");  // a non-empty folder cannot be renamed over
    eng::LogCapture log;
    // At 60 padding characters each, 50 events exceed 3,000 bytes, so the 1,024-byte cap is
    // reached and a rotation is attempted.
    for (int i = 0; i < 50; ++i)
        EventLog::append({{"sdk", "Test"}, {"n", i}, {"pad", std::string(60, 'y')}});
    EXPECT_LE(fs::file_size(file), 1024u);
    EXPECT_EQ(log.count("cannot rotate"), 1);
}

TEST_F(AnalyticsLog, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    // The byte 0xff never occurs in valid UTF-8, and the JSON library's default dump throws on it.
    EventLog::append({{"sdk", "Test"}, {"text", std::string("bad \xff byte")}});
    auto lines = readLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0]["text"].get<std::string>().find("bad "), std::string::npos);
}

TEST(LogInMemory, AnEngineWithoutAnAppFolderWritesNoFile) {
    test::TempDir elsewhere;
    {
        // The inner scope destroys this engine before the next one starts, so only a leftover path
        // could lead the second engine's event here.
        test::TestEngine onDisk(elsewhere.path());  // leaves the app folder pointing here
    }
    test::TestEngine t(false);
    t.start();
    EventLog::append({{"sdk", "Test"}});
    EXPECT_FALSE(fs::exists(elsewhere.path() / EventLog::kFileName));
    EXPECT_EQ(EventLog::thisRun().size(), 1u);
}

}  // namespace
