// A scripted run that buys an upgrade at the forge, through taps and the joystick only.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/SaveFiles.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Two runs of the game share one data folder: the first walks to the forge and taps a buy button,
// the second starts without a script and must show the same purchase. Both are judged by their
// state dumps, so the second run proves that the upgrade came from disk.
TEST(CliStore, AScriptedRunBuysHammerPowerAtTheForge) {
    test::TempDir dir;
    const fs::path data = dir.path() / "D";
    test::writePrefs(data, R"({"Coin": 100})");
    // Positions are pixels of the 1080 × 1920 headless screen, from the bottom-left.
    const fs::path script = dir.path() / "buy.txt";
    // The stick vector has a length of about 1 (0.243² + 0.97² ≈ 1), a full push. The walk must
    // end before the tap, which needs the store panel open.
    std::ofstream(script) << "0.5 tap 540 960         # start the round\n"
                             "1 joystick -0.243 0.97  # walk to the forge (x -7, z -12 of the area)\n"
                             "5.8 joystick 0 0\n"
                             "7 tap 540 185           # the middle row's buy button: Hammer Power\n";
    const fs::path dump = dir.path() / "out.json";
    auto r = test::runGame({"--headless", "--data-dir", data.string(), "--seconds", "9", "--input-script",
                            script.string(), "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json s = test::readJson(dump);
    const json& e = s["economy"];
    EXPECT_EQ(e["panels"], json::parse(R"(["hud", "store"])")) << "the player stands at the forge";
    // 100 coins less the first price of 15 leave 85; the next step costs twice as much, 30.
    EXPECT_EQ(s["prefs"]["Coin"], 85);
    EXPECT_EQ(s["prefs"]["Upgrade1"], 1);
    // Rows that were not bought must leave no key behind, not even a zero.
    EXPECT_FALSE(s["prefs"].contains("Upgrade0"));
    EXPECT_EQ(e["coins"], 85);
    EXPECT_EQ(e["upgrades"][1],
              json::parse(R"({"name": "Hammer Power", "count": 1, "price": 30, "max": 5})"));
    EXPECT_EQ(e["upgrades"][0]["price"], 10);
    EXPECT_NEAR(s["player"]["hammerDamage"].get<double>(), 2.0 + 1.1, 1e-4) << "one step of damage";

    // The next start reads the purchase back.
    r = test::runGame(
        {"--headless", "--data-dir", data.string(), "--frames", "5", "--dump-state", dump.string()});
    // Five frames are enough here, as nothing has to be played.
    ASSERT_EQ(r.exitCode, 0) << r.output;
    s = test::readJson(dump);
    EXPECT_EQ(s["economy"]["coins"], 85);
    EXPECT_EQ(s["economy"]["upgrades"][1]["price"], 30);
    EXPECT_NEAR(s["player"]["hammerDamage"].get<double>(), 3.1, 1e-4);
}

}  // namespace
