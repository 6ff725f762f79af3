// The page's address may give only options that keep the player's saves as they are.
#include <gtest/gtest.h>

#include "content/PageOptions.h"

namespace {

using content::PageOptions;

TEST(PageOptions, TakesTheSafeList) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::uint64_t> seed;
        bool debug, autoplay;
    };
    // Both spellings of the seed count: the number as the next argument, or joined with an equals
    // sign. 18446744073709551615 is 2^64 - 1, the largest value the 64-bit seed holds. A seed of 0
    // must come back as a set value, distinct from the nullopt of a row that gives none.
    const Case cases[] = {
        {{}, std::nullopt, false, false},
        {{"--debug", "--autoplay"}, std::nullopt, true, true},
        {{"--seed", "7"}, 7, false, false},
        {{"--seed=18446744073709551615", "--debug"}, UINT64_MAX, true, false},
        {{"--seed", "0", "--autoplay"}, 0, false, true},
    };
    for (const Case& c : cases) {
        auto read = content::readPageOptions(c.args);
        // The reader returns either the options or a sentence of refusal. The assertion stops the
        // test before std::get would throw on the wrong alternative, and the sentence is fetched
        // only when it fails.
        ASSERT_TRUE(std::holds_alternative<PageOptions>(read)) << std::get<std::string>(read);
        const auto& o = std::get<PageOptions>(read);
        EXPECT_EQ(o.seed, c.seed);
        EXPECT_EQ(o.debug, c.debug);
        EXPECT_EQ(o.autoplay, c.autoplay);
    }
}

TEST(PageOptions, RefusesEverythingElseAndSaysWhat) {
    struct Case {
        std::vector<std::string> args;
        const char* said;  // a piece of the sentence
    };
    // Each row names the piece that must be quoted back. A long argument is cut to its first 40
    // characters plus dots, and a line break inside one shows as a question mark. The argument
    // after a bare --seed is taken as its value even when it looks like an option, signs are
    // refused, and 18446744073709551616 is one past the largest seed.
    const Case cases[] = {
        {{"--fresh"}, "'--fresh'"},
        {{"--level-select"}, "'--level-select'"},
        {{"--debug", "--data-dir", "/tmp"}, "'--data-dir'"},
        {{"--dump-state=/home/web_user/.local/share/goblin-squash/snapshot.0"},
         "'--dump-state=/home/web_user/.local/share...'"},
        {{"--screenshot", "x.png"}, "'--screenshot'"},
        {{"--frames", "1"}, "'--frames'"},
        {{"--help"}, "'--help'"},
        {{"-h"}, "'-h'"},
        {{"--bogus"}, "'--bogus'"},
        {{"7"}, "'7'"},
        {{"--seed"}, "without a number"},
        {{"--seed", "--fresh"}, "'--fresh', which is not a whole number"},
        {{"--seed=-1"}, "'-1'"},
        {{"--seed=+1"}, "'+1'"},
        {{"--seed", ""}, "''"},
        {{"--seed", "18446744073709551616"}, "not a whole number from 0 to 18446744073709551615"},
        {{"--debug\n--fresh"}, "'--debug?--fresh'"},
    };
    for (const Case& c : cases) {
        auto read = content::readPageOptions(c.args);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.args.front();
        const auto& said = std::get<std::string>(read);
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // Whatever was wrong, the sentence also carries the list of accepted options.
        EXPECT_NE(said.find(content::kPageOptionsList), std::string::npos) << said;
    }
}

// The page's own test runs (given by a script, never by the address) may also make a headless run
// that stops and dumps; the address may not.
TEST(PageOptions, TestRunsAlsoTakeAHeadlessRunThatStopsAndDumps) {
    const std::vector<std::string> args = {"--headless", "--seed",     "3",  "--seconds",    "240",
                                           "--autoplay", "--data-dir", "/d", "--dump-state", "/tmp/s.json"};
    auto read = content::readPageTestOptions(args);
    ASSERT_TRUE(std::holds_alternative<PageOptions>(read)) << std::get<std::string>(read);
    const auto& o = std::get<PageOptions>(read);
    EXPECT_TRUE(o.headless && o.autoplay);
    EXPECT_EQ(o.seconds, 240.0);
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.dumpState, "/tmp/s.json");
    // The very arguments just accepted must be refused by the address reader, which keeps the two
    // lists apart.
    EXPECT_TRUE(std::holds_alternative<std::string>(content::readPageOptions(args)));
    // The first element spells out its type because the braced ones after it have none to deduce
    // from.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--fresh"}, {"--frames", "lots"}, {"--seconds"}, {"--level-select"}})
        EXPECT_TRUE(std::holds_alternative<std::string>(content::readPageTestOptions(bad))) << bad[0];
}

}  // namespace
