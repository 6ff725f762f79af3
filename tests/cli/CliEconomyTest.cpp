// The carrying loop end to end through the binary: a scripted joystick walks the player from
// the start into the goblins, to the juice maker, to its hand-over area and to the sell counter,
// and back into the field for a second load.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Times in seconds of game time at 60 frames a second; positions from the first area's layout.
const char* kLoop =
    "0.5 joystick 0 1                # north into the first army: four bodies on the back by 9 s\n"
    "9 joystick 0.272 -0.962         # back south-east to the juice maker's intake\n"
    "12.45 joystick 0 0              # in the SellArea: the bodies fly in\n"
    "13 joystick 0 -1                # round the machine's west side\n"
    "13.55 joystick 1 0              # into the hand-over area in front of the shelf\n"
    "14 joystick 0 0                 # the bottles come onto the stack\n"
    "14.7 joystick -0.64 -0.768      # down to the sell counter\n"
    "16.65 joystick 0 0              # in the ExchangeArea: the bottles are sold\n"
    "17.3 joystick 0 1               # back into the field\n"
    "24.5 joystick 0 0               # a second load on the back\n";

struct GameRun {
    json state;
    std::string output;
};

GameRun play(const fs::path& data, const fs::path& dir, double seconds, bool fresh, bool script) {
    const fs::path in = dir / "loop.txt", dump = dir / "state.json";
    std::ofstream(in) << kLoop;
    std::vector<std::string> args = {
        "--headless", "--data-dir", data.string(), "--seconds", std::to_string(seconds),
        "--fixed-dt", "0.0166667",  "--seed",      "3",         "--dump-state",
        dump.string()};
    if (fresh) args.push_back("--fresh");
    if (script) {
        args.push_back("--input-script");
        args.push_back(in.string());
    }
    auto r = test::runGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::ifstream f(dump);
    return {json::parse(f), r.output};
}

int prefOr0(const json& s, const char* key) {
    return s["prefs"].contains(key) ? s["prefs"][key].get<int>() : 0;
}

TEST(CliEconomy, ALoopSellsTheBottlesForTheirLevelsAndTheNextRunKeepsTheBalanceAndTheStack) {
    test::TempDir dir;
    // The loop stopped with the bottles on the back: what they are worth.
    GameRun bottles = play(dir.path() / "A", dir.path(), 14.6, true, true);
    const json& carried = bottles.state["economy"]["carried"];
    ASSERT_EQ(carried["kind"], "bottle") << bottles.state["economy"];
    ASSERT_GT(carried["count"].get<int>(), 0);
    int worth = 0;
    for (auto& level : carried["levels"])
        worth += 1 << (level.get<int>() - 1);
    EXPECT_EQ(prefOr0(bottles.state, "Coin"), 0);
    // A run on the same folder starts with those bottles on the back.
    GameRun again = play(dir.path() / "A", dir.path(), 0.5, false, false);
    EXPECT_EQ(again.state["economy"]["carried"], carried);
    EXPECT_EQ(again.state["economy"]["bottlesWaiting"], bottles.state["economy"]["bottlesWaiting"]);

    // The whole loop on a fresh folder (the same seed and input play out the same): the sale
    // pays what the bottles were worth, into the balance and the level's coins.
    GameRun loop = play(dir.path() / "C", dir.path(), 25.0, true, true);
    const json& e = loop.state["economy"];
    EXPECT_EQ(prefOr0(loop.state, "Coin"), worth) << loop.state["prefs"];
    EXPECT_EQ(prefOr0(loop.state, "CollectedCoin"), worth);
    EXPECT_EQ(prefOr0(loop.state, "CollectedJuice"), 0);
    EXPECT_EQ(e["carried"]["kind"], "goblin");
    EXPECT_GT(e["carried"]["count"].get<int>(), 0);
    EXPECT_EQ(e["carried"]["levels"].size(), e["carried"]["count"].get<std::size_t>());
    EXPECT_EQ(e["juiceMakerQueue"], 0);
    EXPECT_EQ(loop.state["records"]["Bottle"]["members"]["ColorViaLvl"], json::object());

    // The next run starts with that balance and that stack.
    GameRun next = play(dir.path() / "C", dir.path(), 0.5, false, false);
    EXPECT_EQ(prefOr0(next.state, "Coin"), worth);
    EXPECT_EQ(prefOr0(next.state, "CollectedCoin"), worth);
    EXPECT_EQ(next.state["economy"]["carried"], e["carried"]);
    EXPECT_EQ(next.state["economy"]["bottlesWaiting"], e["bottlesWaiting"]);
    EXPECT_EQ(next.state["economy"]["capacity"], e["capacity"]);
}

}  // namespace
