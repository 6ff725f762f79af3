/*
 * Runs one table of texts through two number readers, parseDouble and parseDoubleWithStrtod, and
 * holds both to the same result for each text. A text counts as a number only as a whole, so a
 * space before or after it, a plus sign or a trailing letter refuses it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/ParseNumber.h"

namespace {

struct Case {
    std::string text;
    bool ok;
    double value;  // when ok (NaN: any NaN)
};

const Case kCases[] = {
    {"0", true, 0.0},
    {"1.5", true, 1.5},
    {"-0.25", true, -0.25},
    {"3e2", true, 300.0},
    {"1E-3", true, 0.001},
    {".5", true, 0.5},
    {"5.", true, 5.0},
    {"0.1", true, 0.1},
    {"123456789.125", true, 123456789.125},
    {"inf", true, INFINITY},
    {"-infinity", true, -INFINITY},
    {"nan", true, NAN},
    {"", false, 0},
    {"-", false, 0},
    {"+1", false, 0},
    {"--1", false, 0},
    {" 1", false, 0},
    {"1 ", false, 0},
    {"0x10", false, 0},
    {"1,5", false, 0},
    {"1.5s", false, 0},
    {"e5", false, 0},
    {"abc", false, 0},
    {"1e400", false, 0},
};

// The browser's stand-in reads every case as the desktop's from_chars does.
TEST(ParseNumber, BothReadersAgreeOnEveryCase) {
    for (const Case& c : kCases) {
        for (auto* parse : {&eng::parseDouble, &eng::parseDoubleWithStrtod}) {
            // No row has the value -7, so finding it afterwards shows that a refused text left the
            // output alone.
            double v = -7.0;
            const bool ok = parse(c.text, v);
            const char* which = parse == &eng::parseDouble ? "parseDouble" : "parseDoubleWithStrtod";
            EXPECT_EQ(ok, c.ok) << which << "('" << c.text << "')";
            if (!ok) {
                EXPECT_EQ(v, -7.0) << which << " wrote a value for '" << c.text << "'";
            } else if (std::isnan(c.value)) {
                // NaN is unequal even to itself, so EXPECT_EQ would fail here on a right answer.
                EXPECT_TRUE(std::isnan(v)) << which << "('" << c.text << "')";
            } else {
                EXPECT_EQ(v, c.value) << which << "('" << c.text << "')";
            }
        }
    }
}

}  // namespace
