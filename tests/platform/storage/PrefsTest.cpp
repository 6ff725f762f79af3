// Prefs: defaults, persistence, corrupt files, failed writes.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/Log.h"
#include "platform/storage/Prefs.h"
#include "support/TestEngine.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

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
        t.step();  // flushed at the end of the frame
        EXPECT_TRUE(fs::exists(dir.path() / "prefs"));
    }
    test::TestEngine t(dir.path());
    EXPECT_EQ(Prefs::getInt("Level"), 3);
    EXPECT_FALSE(Prefs::hasKey("Coin"));
    Prefs::deleteAll();
    EXPECT_EQ(Prefs::getInt("Level"), 0);
}

TEST(Prefs, CorruptFileIsMovedAsideAndStartsEmpty) {
    const char* cases[] = {"", "{not json",
                           R"({"format":"goblin-squash prefs","version":1,"values":{"Level":"x"}})",
                           R"({"format":"other","version":1,"values":{}})", R"([1,2,3])"};
    for (const char* text : cases) {
        test::TempDir dir;
        std::ofstream(dir.path() / "prefs") << text;
        LogCapture logs;
        test::TestEngine t(dir.path());
        EXPECT_EQ(Prefs::getInt("Level"), 0) << text;
        EXPECT_TRUE(fs::exists(dir.path() / "prefs.corrupt")) << text;
        EXPECT_EQ(logs.count("prefs.corrupt"), 1) << text;
    }
}

TEST(Prefs, FailedWriteKeepsValuesAndRetries) {
    test::TempDir dir;
    test::TestEngine t(dir.path());
    t.start();
    fs::create_directories(dir.path() / "prefs.tmp");  // blocks the temp file
    LogCapture logs;
    Prefs::setInt("Level", 2);
    t.step(3);
    EXPECT_EQ(Prefs::getInt("Level"), 2);
    EXPECT_TRUE(t.engine().prefs().dirty());
    EXPECT_EQ(logs.count("could not save prefs"), 1);  // once, not every frame
    fs::remove(dir.path() / "prefs.tmp");
    t.step(90);  // the retry waits a moment after a failure
    EXPECT_FALSE(t.engine().prefs().dirty());
    EXPECT_TRUE(fs::exists(dir.path() / "prefs"));
}

}  // namespace
