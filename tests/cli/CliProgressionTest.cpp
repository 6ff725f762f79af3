// Finishing a level end to end through the binary: one bottle short of level 1's target, a
// scripted walk to the sell counter finishes it; the next area stands at z = 200 with its armies,
// the level start went to the analytics log, and a restart goes on at level 2 with the tutorial
// where it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/CollectibleStruct.h"
#include "platform/storage/RecordFile.h"
#include "support/Process.h"
#include "support/SaveFiles.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Tap the start panel, walk north from the start to the sell counter, stand there.
const char* kToTheCounter =
    "0.3 tap 540 960\n"
    "0.5 joystick 0 1\n"
    "2.75 joystick 0 0\n";

json run(const fs::path& data, const fs::path& dir, double seconds, bool script) {
    const fs::path in = dir / "walk.txt", dump = dir / "state.json";
    std::ofstream(in) << kToTheCounter;
    std::vector<std::string> args = {
        "--headless", "--data-dir", data.string(),  "--seconds",  std::to_string(seconds),
        "--seed",     "5",          "--dump-state", dump.string()};
    if (script) {
        args.push_back("--input-script");
        args.push_back(in.string());
    }
    auto r = test::runGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return test::readJson(dump);
}

// Level 1 with 23 of its 24 coins earned and one level-1 bottle on the back.
void seedOneBottleShort(const fs::path& data) {
    test::writePrefs(
        data, R"({"Level": 1, "Reseted": 1, "CollectedCoin": 23, "CollectedJuice": 1, "Tutorial1": 1})");
    game::CollectibleStruct bottles;
    bottles.ColorViaLvl[0] = 1;
    eng::record_file::write(data / "saveBottle", bottles);
}

TEST(CliProgression, TheLastBottleFinishesTheLevelAndTheNextRunGoesOnAtLevelTwo) {
    test::TempDir dir;
    const fs::path data = dir.path() / "data";
    seedOneBottleShort(data);

    json s = run(data, dir.path(), 8.0, true);
    EXPECT_EQ(s["prefs"]["Level"], 2);
    EXPECT_EQ(s["world"]["level"], 2);
    EXPECT_EQ(s["world"]["areas"], (json{100.0, 200.0}));
    EXPECT_EQ(s["economy"]["carried"]["count"], 0);
    EXPECT_EQ(s["prefs"]["Coin"], 1);
    EXPECT_EQ(s["goblins"]["AllSoldiersCount"], 70);  // level 2's two armies of 7 x 5
    EXPECT_NE(s["world"]["analyticsEvents"].dump().find("Started Level: 1"), std::string::npos)
        << s["world"]["analyticsEvents"].dump();
    std::ifstream log(data / "analytics.jsonl");
    const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(lines.find("Started Level: 1"), std::string::npos);
    const json keys = s["world"]["tutorialKeys"];

    json again = run(data, dir.path(), 1.0, false);
    EXPECT_EQ(again["world"]["level"], 2);
    EXPECT_EQ(again["world"]["areas"], (json{200.0}));
    EXPECT_EQ(again["prefs"]["Coin"], 1);
    EXPECT_EQ(again["world"]["tutorialKeys"], keys);
    EXPECT_EQ(again["world"]["tutorialStage"], s["world"]["tutorialStage"]);
}

}  // namespace
