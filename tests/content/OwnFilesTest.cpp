// --fresh removes the game's own files by name: the list must know every file the game writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/Scenes.h"
#include "platform/analytics/EventLog.h"

namespace {

TEST(OwnFiles, ListBothHalvesOfTheAnalyticsLog) {
    const auto names = content::ownFileNames();
    for (const char* file : {eng::EventLog::kFileName, eng::EventLog::kRotatedFileName})
        EXPECT_NE(std::find(names.begin(), names.end(), file), names.end()) << file;
}

}  // namespace
