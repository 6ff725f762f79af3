// The frame lists of --screenshot-frames: single frames, ranges and stepped ranges, sorted and
// without repeats; anything else is refused with a reason and leaves the list as it was.
#include <gtest/gtest.h>

#include "platform/base/FrameList.h"

using eng::FrameList;

namespace {

TEST(FrameList, ReadsFramesRangesAndSteps) {
    struct Case {
        const char* text;
        std::vector<std::int64_t> frames;
    } cases[] = {
        {"120", {120}},
        {"3,1,2", {1, 2, 3}},
        {"10-13", {10, 11, 12, 13}},
        {"10-20:5", {10, 15, 20}},
        {"10-21:5,15,1", {1, 10, 15, 20}},
        {"7-7", {7}},
    };
    for (const Case& c : cases) {
        std::vector<std::int64_t> out;
        std::string why;
        EXPECT_TRUE(FrameList::parse(c.text, out, why)) << c.text << ": " << why;
        EXPECT_EQ(out, c.frames) << c.text;
    }
}

TEST(FrameList, RefusesWhatIsNotAListOfFrames) {
    const char* bad[] = {"",   "0",     "-5",     "5-",   "5-3",     "1-10:0", "a",          "1,,2",
                         "1,", "1.5",   "1-2-3",  " 1",   "1-10:-2", "2:3",    "1-20000000", "1000000001",
                         "+4", "1-9:2x"};
    for (const char* text : bad) {
        std::vector<std::int64_t> out{42};
        std::string why;
        EXPECT_FALSE(FrameList::parse(text, out, why)) << "'" << text << "'";
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(out, std::vector<std::int64_t>{42}) << text;
    }
}

}  // namespace
