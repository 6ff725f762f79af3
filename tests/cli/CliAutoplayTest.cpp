// The autopilot through the binary, on a fresh app folder: three minutes and more of play reach
// level 2 with coins earned and upgrades bought; a longer run clears all five levels and goes on
// after "Play again"; and the autopilot will not share the input with a script.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "content/Tuning.h"
#include "support/Process.h"
#include "support/SaveFiles.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Played {
    json state;
    std::string output;
};

Played autoplay(const fs::path& dir, double seconds) {
    const fs::path dump = dir / "state.json";
    auto r =
        test::runGame({"--autoplay", "--headless", "--data-dir", (dir / "data").string(), "--fresh", "--seed",
                       "3", "--seconds", std::to_string(seconds), "--dump-state", dump.string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return {test::readJson(dump), r.output};
}

// The game times of the autopilot's "level N finished at T s" lines, level by level.
std::vector<double> levelTimes(const std::string& output) {
    std::vector<double> times;
    const std::regex line(R"(autoplay: level (\d+) finished at ([0-9.]+) s)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator();
         ++it)
        times.push_back(std::stod((*it)[2]));
    return times;
}

// Coins earned: the balance, what the upgrades bought cost (prices double from the base) and
// what the skins bought cost.
int coinsEarned(const json& s) {
    int earned = s["economy"]["coins"].get<int>();
    const int base[3] = {10, 15, 10};
    for (int i = 0; i < 3; ++i)
        earned += base[i] * ((1 << s["economy"]["upgrades"][i]["count"].get<int>()) - 1);
    for (const json& skin : s["economy"]["skins"])  // bought once the upgrades are
        if (skin["owned"].get<bool>()) earned += skin["price"].get<int>();
    return earned;
}

TEST(CliAutoplay, ThreeMinutesAndMoreOfPlayReachLevelTwoWithUpgradesBought) {
    test::TempDir dir;
    const Played run = autoplay(dir.path(), 200.0);
    const json& s = run.state;
    const std::vector<double> times = levelTimes(run.output);
    ASSERT_FALSE(times.empty()) << run.output;
    EXPECT_LE(times[0], 180.0) << "level 1 within three minutes of game time";
    EXPECT_GE(s["prefs"]["Level"].get<int>(), 2);
    EXPECT_EQ(s["world"]["level"], s["prefs"]["Level"]);
    EXPECT_GE(coinsEarned(s), 24) << "at least level 1's target";
    int bought = 0;
    for (const json& row : s["economy"]["upgrades"])
        bought += row["count"].get<int>();
    EXPECT_GE(bought, 1);
    EXPECT_EQ(s["economy"]["panels"][0], "hud") << "the start panel was tapped away";
}

TEST(CliAutoplay, ClearsAllFiveLevelsAndPlaysOnAfterPlayAgain) {
    test::TempDir dir;
    const Played run = autoplay(dir.path(), 560.0);
    const std::vector<double> times = levelTimes(run.output);
    ASSERT_GE(times.size(), 5u) << run.output;
    const std::regex cleared(R"(autoplay: all levels cleared at ([0-9.]+) s)");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(run.output, m, cleared)) << run.output;
    const double won = std::stod(m[1]);
    // The win panel comes with the fifth level, after its "Level complete!" beat.
    EXPECT_NEAR(won, times[4] + content::Tuning().ui.levelComplete, 0.1);
    EXPECT_LE(won, 1800.0);
    // Each level was reported started (the start panel, then each next area) and completed once,
    // in order; "Play again" went back through the start scene: level 1 started a second time.
    std::vector<std::string> seen;
    std::vector<double> when;
    for (const json& e : run.state["world"]["analyticsEvents"]) {
        if (e.value("event", "") != "progression") continue;
        seen.push_back(e.value("progression01", "") + " " + e.value("progression02", ""));
        when.push_back(e["gameTime"].get<double>());
    }
    std::vector<std::string> want;
    for (int level = 1; level <= 5; ++level) {
        want.push_back("Started Level: " + std::to_string(level) + " ");
        want.push_back("Completed Level: " + std::to_string(level) + " Won");
    }
    want.push_back("Started Level: 1 ");
    ASSERT_GE(seen.size(), want.size());
    EXPECT_EQ(std::vector<std::string>(seen.begin(), seen.begin() + 11), want);
    EXPECT_GT(when[10], won);
    EXPECT_EQ(std::count(seen.begin() + 11, seen.end(), "Started Level: 1 "), 0);
    EXPECT_GE(coinsEarned(run.state), 24 + 80 + 240 + 640 + 1600);
}

TEST(CliAutoplay, WillNotShareTheInputWithAScript) {
    test::TempDir dir;
    const fs::path script = dir.path() / "walk.txt";
    std::ofstream(script) << "0.5 joystick 0 1\n";
    const fs::path data = dir.path() / "data";
    auto r = test::runGame({"--headless", "--autoplay", "--input-script", script.string(), "--frames", "5",
                            "--data-dir", data.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--autoplay and --input-script"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(data)) << "refused before anything ran";
}

}  // namespace
