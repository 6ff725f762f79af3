// The game binary, end to end: headless runs, state dumps, saves across runs, bad input.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/storage/RecordFile.h"
#include "support/Process.h"
#include "support/SaveFiles.h"
#include "support/TestEngine.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

int countLines(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t pos = 0; (pos = text.find(needle, pos)) != std::string::npos; pos += needle.size())
        ++n;
    return n;
}

TEST(Cli, FirstRunSavesTheStartingStateAndASecondRunKeepsIt) {
    test::TempDir dir;
    auto data = dir.path() / "D";
    for (int run = 0; run < 2; ++run) {
        auto dump = dir.path() / ("S" + std::to_string(run) + ".json");
        auto r = test::runGame(
            {"--headless", "--frames", "600", "--data-dir", data.string(), "--dump-state", dump.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        json s = test::readJson(dump);
        EXPECT_EQ(s["prefs"]["Level"], 1) << "run " << run;
        EXPECT_EQ(s["prefs"]["Reseted"], 1);
        EXPECT_EQ(s["frameCount"], 600);
        EXPECT_GT(s["objectsAlive"].get<int>(), 0);
        auto& id = s["records"]["Id"];
        EXPECT_EQ(id["type"], "SaveGameData");
        EXPECT_EQ(id["members"]["EnemyId"], json::array());
        EXPECT_EQ(id["members"]["EnemyDeadId"], json::array());
        EXPECT_EQ(id["members"]["money"], 0);
        EXPECT_EQ(id["members"]["NumberOfCollectibleOwned"], 0);
        EXPECT_TRUE(s["records"]["Collectible"].is_null());
        EXPECT_TRUE(s["records"]["Bottle"].is_null());
    }
}

TEST(Cli, CorruptSaveIsReportedOnceMovedAsideAndTheRunGoesOn) {
    // The last: a sound checksum over a member name that is not UTF-8, which would only fail
    // in the state dump's JSON.
    const auto badName = eng::record_codec::encode(eng::DecodedRecord{"SaveGameData", {{"money\xff", 0}}});
    const std::string cases[] = {"garbage", std::string("GSRC\x01\x00", 6),
                                 std::string(badName.begin(), badName.end())};
    for (const auto& content : cases) {
        test::TempDir dir;
        std::ofstream(dir.path() / "saveId", std::ios::binary) << content;
        auto dump = dir.path() / "s.json";
        auto r = test::runGame({"--headless", "--frames", "60", "--data-dir", dir.path().string(),
                                "--dump-state", dump.string()});
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(countLines(r.output, "cannot be read"), 1) << r.output;
        EXPECT_TRUE(fs::exists(dir.path() / "saveId.corrupt"));
        EXPECT_EQ(test::readJson(dump)["records"]["Id"]["type"], "SaveGameData");
    }
}

TEST(Cli, FreshRemovesOnlyTheGamesOwnFiles) {
    test::TempDir dir;
    std::ofstream(dir.path() / "notes.txt") << "mine";
    fs::create_directories(dir.path() / "photos");
    ASSERT_EQ(test::runGame({"--headless", "--frames", "5", "--data-dir", dir.path().string()}).exitCode, 0);
    ASSERT_TRUE(test::DiskSave(dir.path()).file("saveId"));
    std::ofstream(dir.path() / "saveId") << "an older layout's file";
    std::ofstream(dir.path() / "saveBottle.corrupt") << "old";
    auto dump = dir.path() / "s.json";
    auto r = test::runGame({"--headless", "--fresh", "--frames", "0", "--data-dir", dir.path().string(),
                            "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir.path() / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir.path() / "photos"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveBottle.corrupt"));
    EXPECT_FALSE(fs::exists(dir.path() / "saveId"));
    EXPECT_FALSE(test::DiskSave(dir.path()).file("saveId"));  // the snapshot it kept is a new one
    EXPECT_TRUE(test::readJson(dump)["records"]["Id"].is_null());
}

TEST(Cli, StateDumpDescribesCameraSoundAnalyticsAndSettings) {
    test::TempDir dir;
    auto dump = dir.path() / "s.json";
    for (int run = 0; run < 2; ++run) {
        // The second run starts with the sound switched off (a prefs file of the older layout,
        // newer than the snapshot, is carried over).
        if (run == 1) {
            json values = test::DiskSave(dir.path()).prefs();
            values["SoundState"] = 0;
            test::writePrefs(dir.path(), values.dump());
        }
        auto r = test::runGame({"--headless", "--frames", "30", "--data-dir", dir.path().string(),
                                "--dump-state", dump.string()});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        json w = test::readJson(dump)["world"];
        // Nothing pressed: the start panel is up, over the first army.
        EXPECT_EQ(w["camera"], "StartCam");
        EXPECT_EQ(w["masterVolumeDb"], run == 0 ? 0.0 : -80.0);
        EXPECT_EQ(w["voices"], json::array({"ambient"}));
        EXPECT_EQ(w["settings"], (json{{"sound", run == 0}, {"vibration", true}}));
        // This run's events only, each with its SDK and game time (the wall-clock stamp stays in
        // the log on disk, so the same run dumps the same state); the file keeps both runs.
        int inits = 0;
        for (auto& e : w["analyticsEvents"]) {
            EXPECT_TRUE(e.contains("sdk") && e.contains("frame") && e.contains("gameTime")) << e;
            EXPECT_FALSE(e.contains("utc")) << e;
            if (e["sdk"] == "GameAnalytics" && e["event"] == "initialize") ++inits;
        }
        EXPECT_EQ(inits, 1);
    }
    std::ifstream log(dir.path() / "analytics.jsonl");
    int inits = 0;
    for (std::string line; std::getline(log, line);) {
        const json e = json::parse(line);
        EXPECT_TRUE(e.contains("utc")) << line;
        if (e["sdk"] == "GameAnalytics" && e["event"] == "initialize") ++inits;
    }
    EXPECT_EQ(inits, 2);
}

TEST(Cli, FreshAlsoRemovesTheRotatedAnalyticsLog) {
    test::TempDir dir;
    std::ofstream(dir.path() / "analytics.1.jsonl") << "{}\n";
    std::ofstream(dir.path() / "analytics.jsonl") << "{}\n";
    auto r = test::runGame({"--headless", "--fresh", "--frames", "0", "--data-dir", dir.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_FALSE(fs::exists(dir.path() / "analytics.1.jsonl"));
}

TEST(Cli, BadArgumentsGetAClearMessageAndANonZeroExit) {
    test::TempDir dir;
    auto file = dir.path() / "afile";
    std::ofstream(file) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--headless", "--bogus"}, "bogus"},
        {{"--headless", "--frames", "ten"}, "frames"},
        {{"--headless", "--frames", "1", "--seconds", "1"}, "excludes"},
        {{"--headless", "--fixed-dt", "0"}, "fixed-dt"},
        {{"--headless", "--data-dir", file.string()}, "not a folder"},
        // NaN passes every range test (each comparison with it is false); a run of 1e300 s
        // used to end at once.
        {{"--headless", "--seconds", "nan"}, "'nan' is not a finite number"},
        {{"--headless", "--fixed-dt", "nan"}, "'nan' is not a finite number"},
        {{"--headless", "--fixed-dt", "inf"}, "'inf' is not a finite number"},
        {{"--headless", "--seconds", "1e300"}, "'1e300' is not within [0, 3.1536e+07]"},
    };
    for (auto& c : cases) {
        auto r = test::runGame(c.args);
        EXPECT_NE(r.exitCode, 0) << c.says;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// A named tuning file or input script that is missing, a folder or a device stops the run
// before anything is touched (no --fresh, no save), with the reason and exit code 2.
TEST(Cli, NamedFilesThatAreNotRegularFilesAreRefusedLikeMissingOnes) {
    test::TempDir dir;
    std::ofstream(dir.path() / "prefs") << "{}";
    const std::string missing = (dir.path() / "missing").string();
    struct Case {
        const char* option;
        std::string file;
        const char* says;
    } cases[] = {
        {"--input-script", "/dev/zero", "/dev/zero: is a device, not a regular file"},
        {"--input-script", dir.path().string(), "is a folder, not a file"},
        {"--input-script", missing, "cannot be opened"},
        {"--tuning", "/dev/zero", "tuning file /dev/zero is a device, not a regular file"},
        {"--tuning", dir.path().string(), "is a folder, not a file"},
        {"--tuning", missing, "cannot be opened"},
    };
    for (const Case& c : cases) {
        auto r = test::runGame(
            {"--headless", "--fresh", "--frames", "5", "--data-dir", dir.path().string(), c.option, c.file});
        EXPECT_EQ(r.exitCode, 2) << c.option << " " << c.file << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_TRUE(fs::exists(dir.path() / "prefs")) << "--fresh ran before the check";
    }
}

// The binary where an install puts it, its assets where the install puts them (relative to it):
// the tuning file read is the installed one, not the source tree's.
TEST(Cli, AnInstalledGameReadsTheAssetsInstalledBesideIt) {
    test::TempDir dir;
    const fs::path bin = dir.path() / "prefix" / "bin" / "goblin-squash";
    const fs::path assets = (bin.parent_path() / GS_INSTALLED_ASSETS).lexically_normal();
    fs::create_directories(bin.parent_path());
    fs::create_directories(assets);
    fs::copy_file(GS_BINARY, bin);
    std::ofstream(assets / "tuning.toml") << "[player]\nnormal_speed = 7\nmarker = 1\n";
    auto r = test::runProgram(
        {bin.string(), "--headless", "--frames", "1", "--data-dir", (dir.path() / "D").string()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find((assets / "tuning.toml").string() + ":3:10: unknown key 'player.marker'"),
              std::string::npos)
        << r.output;
}

// What scripts/soak.sh reads: a line per interval of game time, and one at the end.
TEST(Cli, SampleEveryLogsTheLiveObjectsAndTheMemoryInUse) {
    test::TempDir dir;
    auto r = test::runGame(
        {"--headless", "--seconds", "2.5", "--sample-every", "1", "--data-dir", dir.path().string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(countLines(r.output, "sample: t="), 3) << r.output;
    EXPECT_NE(r.output.find("sample: t=1.0 s frame=60 objects="), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sample: t=2.0 s frame=120 objects="), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("sample: t=2.5 s frame=150 objects="), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("rss_kb=-1"), std::string::npos) << r.output;
}

TEST(Cli, VersionPrintsTheVersionAndRunsNothing) {
    auto r = test::runGame({"--version"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.output, "goblin-squash " GS_VERSION "\n");
}

TEST(Cli, SecondsOfGameTimeAtAFixedStep) {
    test::TempDir dir;
    auto dump = dir.path() / "s.json";
    auto r = test::runGame({"--headless", "--seconds", "2", "--fixed-dt", "0.02", "--data-dir",
                            dir.path().string(), "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(test::readJson(dump)["frameCount"], 100);
}

TEST(Cli, TheDumpCarriesWhatTheLastFrameWouldDraw) {
    test::TempDir dir;
    auto dump = dir.path() / "s.json";
    auto r = test::runGame(
        {"--headless", "--frames", "30", "--data-dir", dir.path().string(), "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const json render = test::readJson(dump)["render"];
    ASSERT_TRUE(render.is_object()) << render;
    EXPECT_GT(render["drawCalls"].get<int>(), 0);
    EXPECT_LE(render["drawCalls"].get<int>(), 40);
    EXPECT_GT(render["instances"].get<int>(), 0);
    EXPECT_GT(render["triangles"].get<long long>(), 0);
    EXPECT_GT(render["uiDrawCalls"].get<int>(), 0);
}

}  // namespace

namespace {

std::filesystem::path writeScript(const std::filesystem::path& dir, const std::string& text) {
    auto p = dir / "input.txt";
    std::ofstream(p) << text;
    return p;
}

TEST(CliPlay, AScriptedJoystickWalksThePlayer) {
    test::TempDir dir;
    auto script = writeScript(dir.path(), "1 joystick 0 0.5\n2 joystick 0 0\n");
    auto dump = dir.path() / "out.json";
    auto r = test::runGame({"--headless", "--fresh", "--data-dir", (dir.path() / "D").string(), "--fixed-dt",
                            "0.0166667", "--seconds", "3", "--input-script", script.string(), "--dump-state",
                            dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json s = test::readJson(dump);
    // The player starts 40 m before the level 1 slot (z = 100).
    EXPECT_NEAR(s["player"]["position"][2].get<double>() - 60.0, 3.0, 0.1);
    EXPECT_EQ(s["player"]["state"], "move");
    EXPECT_EQ(s["player"]["closeCount"], 0);
    EXPECT_EQ(s["player"]["rage"], 0.0);
}

TEST(CliPlay, BadScriptsAreRefusedWithTheLine) {
    test::TempDir dir;
    auto script = writeScript(dir.path(), "1 joystick 0 0.5\n2 jump\n");
    auto r = test::runGame({"--headless", "--frames", "1", "--data-dir", dir.path().string(),
                            "--input-script", script.string()});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("input.txt:2: unknown event 'jump'"), std::string::npos) << r.output;
}

TEST(CliPlay, LevelOneArmiesStandThenLieWhereTheyFellAcrossRuns) {
    test::TempDir dir;
    auto data = (dir.path() / "D").string();
    auto dump = dir.path() / "out.json";
    auto r = test::runGame(
        {"--headless", "--fresh", "--data-dir", data, "--seconds", "5", "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json s = test::readJson(dump);
    EXPECT_EQ(s["goblins"]["standing"], 48);
    EXPECT_EQ(s["goblins"]["AllSoldiersCount"], 48);
    EXPECT_EQ(s["prefs"]["Level"], 1);

    // Walk into the army: the hammer knocks goblins down and their ids are saved.
    auto script =
        writeScript(dir.path(), "0.5 joystick 0 1\n9 joystick 0.3 1\n14 joystick -0.3 1\n20 joystick 0 0\n");
    r = test::runGame({"--headless", "--data-dir", data, "--seconds", "22", "--seed", "3", "--input-script",
                       script.string(), "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    s = test::readJson(dump);
    const int lying = s["goblins"]["lying"];
    EXPECT_GT(lying, 0);
    EXPECT_EQ(s["goblins"]["EnemyId"].size(), static_cast<std::size_t>(lying));
    EXPECT_EQ(s["records"]["Id"]["members"]["EnemyId"], s["goblins"]["EnemyId"]);

    // A second run on the same data shows the same goblins lying again.
    r = test::runGame({"--headless", "--data-dir", data, "--seconds", "5", "--dump-state", dump.string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    json again = test::readJson(dump);
    EXPECT_EQ(again["goblins"]["EnemyId"], s["goblins"]["EnemyId"]);
    // Ids shared by both armies lie in both; the goblin whose start sets the replay off is never
    // restored itself, even when its id was saved. The bodies the walk picked up (the stack
    // takes them on the way) are gone, and their goblins with them.
    EXPECT_GE(again["goblins"]["lying"].get<int>(), lying - 1);
    const int pickedUp = static_cast<int>(s["goblins"]["EnemyDeadId"].size());
    EXPECT_GT(pickedUp, 0);
    EXPECT_GE(again["goblins"]["gone"].get<int>(), pickedUp);
    EXPECT_EQ(again["goblins"]["standing"].get<int>() + again["goblins"]["lying"].get<int>() +
                  again["goblins"]["gone"].get<int>(),
              48);
}

}  // namespace

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>

#include "platform/storage/Prefs.h"
#include "platform/storage/RecordFile.h"

namespace {

// Tells of every write to a file of the folder (how the save snapshots land in their slots), so
// a test can wait for a save instead of for time.
class FolderWatch {
public:
    explicit FolderWatch(const fs::path& folder) : fd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
        if (fd_ >= 0) ::inotify_add_watch(fd_, folder.c_str(), IN_MODIFY | IN_MOVED_TO);
    }
    ~FolderWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;
    bool ok() const { return fd_ >= 0; }

    // Waits until a file whose name starts with `prefix` is written. False when the process
    // ended first (or, as a guard against a hung game only, after a long silence).
    bool waitFor(const std::string& prefix, pid_t pid) {
        for (int silentPolls = 0; silentPolls < 120;) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0) {
                int status = 0;
                if (::waitpid(pid, &status, WNOHANG) == pid) return false;
                ++silentPolls;
                continue;
            }
            alignas(inotify_event) char buf[4096];
            ssize_t n = ::read(fd_, buf, sizeof buf);
            for (ssize_t off = 0; off < n;) {
                auto* ev = reinterpret_cast<inotify_event*>(buf + off);
                if (ev->len > 0 && std::string(ev->name).starts_with(prefix)) return true;
                off += static_cast<ssize_t>(sizeof(inotify_event) + ev->len);
            }
        }
        return false;
    }

private:
    int fd_;
};

std::vector<std::int32_t> savedIds(const test::DiskSave& save) {
    const auto* bytes = save.file("saveId");
    if (!bytes) return {};
    const auto d = eng::record_codec::decode(*bytes, "saveId");
    const auto* v = d.find("EnemyId");
    return v ? std::get<std::vector<std::int32_t>>(*v) : std::vector<std::int32_t>{};
}

// Starts the game with these arguments (its output dropped) and returns at once.
pid_t launchGame(std::vector<std::string> args) {
    args.insert(args.begin(), GS_BINARY);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

pid_t startGame(const fs::path& data, const fs::path& script) {
    return launchGame({"--headless", "--data-dir", data.string(), "--seconds", "60", "--seed", "7",
                       "--input-script", script.string()});
}

// SIGTERM (and Ctrl-C) ends the run as a normal exit does: the last state is written and the exit
// waits for it, so what the disk holds afterwards is exactly what the game held (its dump).
TEST(CliCrash, TerminatingTheGameSavesExactlyWhatItHeld) {
    test::TempDir dir;
    auto data = dir.path() / "D";
    auto dump = dir.path() / "state.json";
    fs::create_directories(data);
    FolderWatch watch(data);
    ASSERT_TRUE(watch.ok());
    const pid_t pid = launchGame({"--headless", "--autoplay", "--data-dir", data.string(), "--seconds",
                                  "3600", "--seed", "3", "--dump-state", dump.string()});
    // A few saves into the play, so there is something in the stack and on the books.
    for (int saves = 0; saves < 8 && watch.waitFor("snapshot.", pid);)
        ++saves;
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const json s = test::readJson(dump);
    const test::DiskSave disk(data);
    EXPECT_EQ(json(disk.prefs()), s["prefs"]);
    for (const char* name : {"Id", "Collectible", "Bottle"}) {
        const auto* bytes = disk.file(eng::SavedFiles::fileName(name));
        const json onDisk =
            bytes ? eng::record_codec::toJson(eng::record_codec::decode(*bytes, name)) : json();
        EXPECT_EQ(onDisk, s["records"][name]) << name;
    }
}

// Kills the game in the middle of the fight, each time deeper into it, and checks that every
// file it keeps is there and reads back, and that no defeat the disk had already shown is lost.
// Each kill waits for saves to land (the folder tells), never for time.
TEST(CliCrash, AKilledGameNeverLeavesAnUnreadableSaveNorLosesASavedDefeat) {
    test::TempDir dir;
    auto data = dir.path() / "D";
    fs::create_directories(data);
    auto script = writeScript(dir.path(), "0.1 joystick 0 1\n8 joystick 0.3 1\n12 joystick -0.3 1\n");
    std::vector<std::int32_t> seen;
    for (int round = 0; round < 6; ++round) {
        FolderWatch watch(data);
        ASSERT_TRUE(watch.ok());
        pid_t pid = startGame(data, script);
        // Round 0: the first save. Later rounds: `round` more defeats than the last kill left.
        const std::size_t target = round == 0 ? 0 : seen.size() + static_cast<std::size_t>(round);
        bool reached = false;
        while (!reached && watch.waitFor("snapshot.", pid)) {
            const test::DiskSave now(data);
            seen = savedIds(now);
            reached = now.file("saveId") && seen.size() >= target;
        }
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(reached) << "round " << round << ": the game ended before " << target
                             << " defeats were saved";
        const test::DiskSave save(data);
        ASSERT_TRUE(save.exists()) << "after kill " << round;
        for (const char* name : {"prefs", "saveId"})
            ASSERT_TRUE(save.file(name)) << name << " after kill " << round;
        for (const char* name : {"saveId", "saveCollectible", "saveBottle"}) {
            if (!save.file(name)) continue;  // the stack files appear only with a stack
            EXPECT_NO_THROW(eng::record_codec::decode(*save.file(name), name))
                << name << " after kill " << round;
        }
        auto after = savedIds(save);
        ASSERT_GE(after.size(), seen.size()) << "round " << round;
        EXPECT_TRUE(std::equal(seen.begin(), seen.end(), after.begin())) << "round " << round;
        seen = after;
        eng::LogCapture logs;
        eng::PrefsStore prefs;
        EXPECT_EQ(prefs.load(*save.file("prefs"), "prefs"), eng::PrefsStore::Loaded::Clean);
        EXPECT_TRUE(logs.lines().empty()) << "prefs after kill " << round;
        EXPECT_EQ(prefs.get("Level"), 1);
        for (const char* aside :
             {"snapshot.0.corrupt", "snapshot.1.corrupt", "saveId.corrupt", "prefs.corrupt"})
            EXPECT_FALSE(fs::exists(data / aside)) << aside;
    }
    EXPECT_GE(seen.size(), 15u);
}

}  // namespace
