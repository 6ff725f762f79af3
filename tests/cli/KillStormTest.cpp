// The kill storm: the autopilot plays on one folder and is killed (SIGKILL, as a phone's system
// or a power cut does) at random moments, again and again, each run going on from what the last
// one left. After every kill the books must balance in what the disk holds, and the disk must be
// at most about a second of play behind the moment of the kill.
//
// GS_KILL_STORM_KILLS sets the number of kills (20 here; scripts/kill-storm.sh runs 200) and
// GS_KILL_STORM_SPEED how many times faster than real time the game runs (8).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "bot/Autopilot.h"
#include "content/Tuning.h"
#include "core/CollectibleStruct.h"
#include "core/SaveGameData.h"
#include "platform/base/Random.h"
#include "platform/storage/RecordFile.h"
#include "platform/time/Time.h"
#include "support/GameScene.h"
#include "support/SaveFiles.h"

namespace fs = std::filesystem;

namespace {

int envOr(const char* name, int otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? std::max(1, std::atoi(v)) : otherwise;
}

constexpr double kNone = 1e300;

// Written by the playing child every frame, read by the parent after the kill.
struct Shared {
    std::atomic<double> gameTime{0.0};
    std::atomic<int> frames{0};
    // The game time of the oldest change the disk does not have yet (kNone: it has them all).
    std::atomic<double> oldestUnsaved{kNone};
};

// Follows, frame by frame, which changes have reached the disk: each snapshot built carries the
// changes made since the one before, and the oldest of them dates it.
class UnsavedClock {
public:
    double update(eng::SaveStore& saves, double now) {
        const eng::SaveStore::Stats s = saves.stats();
        while (built_ < s.snapshots) {  // built this frame: it took the changes waiting
            ++built_;
            pending_.emplace_back(built_, waitingSince_);
            waitingSince_ = kNone;
        }
        std::erase_if(pending_, [&](auto& p) { return p.first <= s.durable; });
        if (saves.dirty() && waitingSince_ == kNone) waitingSince_ = now;
        double oldest = waitingSince_;
        for (auto& p : pending_)
            oldest = std::min(oldest, p.second);
        return oldest;
    }

private:
    std::uint64_t built_ = 0;
    double waitingSince_ = kNone;
    std::vector<std::pair<std::uint64_t, double>> pending_;
};

// The child: the game as the program runs it (start scene, autopilot), paced to `speed` times
// real time, until it is killed.
[[noreturn]] void play(const fs::path& folder, Shared* shared, int speed, unsigned seed) {
    eng::Random::seed(seed);
    test::GameScene game(folder);
    game.engine().addModule(std::make_unique<bot::Autopilot>());
    UnsavedClock unsaved;
    game.start(test::GameScene::kInitialize);
    const auto began = std::chrono::steady_clock::now();
    for (long frame = 1;; ++frame) {
        game.step();
        const double now = eng::Time::timeAsDouble();
        shared->oldestUnsaved.store(unsaved.update(game.engine().saves(), now));
        shared->gameTime.store(now);
        shared->frames.store(static_cast<int>(frame));
        const auto due = began + std::chrono::duration<double>(frame * test::TestEngine::kDt / speed);
        std::this_thread::sleep_until(due);
    }
}

// What one snapshot on disk says, reduced to what the books are checked on.
struct Books {
    bool exists = false;
    std::uint64_t sequence = 0;
    double gameTime = 0.0;
    int level = 0, reseted = 0;
    std::int64_t coinsPlusSpentLessCollected = 0;  // constant while a level is played
    std::set<std::int32_t> down;                   // goblins lying or picked up
    std::vector<std::string> faults;
};

std::int64_t spentOn(int row, int count) {
    const auto& store = content::Tuning::get().store;
    const int base[] = {store.hammerSizeCost, store.hammerPowerCost, store.capacityCost};
    return std::int64_t{base[row]} * ((std::int64_t{1} << std::clamp(count, 0, 30)) - 1);
}

void checkStack(const test::DiskSave& disk, Books& b) {
    const auto goblins = disk.record<game::CollectibleStruct>("Collectible");
    const auto bottles = disk.record<game::CollectibleStruct>("Bottle");
    const std::size_t carried = goblins ? goblins->ColorViaLvl.size() : 0;
    const std::size_t made = bottles ? bottles->ColorViaLvl.size() : 0;
    if (static_cast<std::size_t>(disk.pref("CollectedGoblin")) != carried)
        b.faults.push_back("CollectedGoblin " + std::to_string(disk.pref("CollectedGoblin")) + " but " +
                           std::to_string(carried) + " goblin levels saved");
    const int juice = disk.pref("CollectedJuice") + disk.pref("GeneratedJuice");
    if (static_cast<std::size_t>(juice) != made)
        b.faults.push_back("CollectedJuice + GeneratedJuice " + std::to_string(juice) + " but " +
                           std::to_string(made) + " bottle levels saved");
    for (const auto* rec : {goblins ? &*goblins : nullptr, bottles ? &*bottles : nullptr})
        if (rec)
            for (auto& [key, level] : rec->ColorViaLvl)
                if (level < 1) b.faults.push_back("an item of level " + std::to_string(level));
}

Books readBooks(const fs::path& folder) {
    Books b;
    const test::DiskSave disk(folder);
    if (!(b.exists = disk.exists())) return b;
    b.sequence = disk.sequence();
    b.gameTime = disk.gameTime();
    b.level = disk.pref("Level");
    b.reseted = disk.pref("Reseted");
    checkStack(disk, b);
    std::int64_t spent = 0;
    for (int row = 0; row < 3; ++row)
        spent += spentOn(row, disk.pref("Upgrade" + std::to_string(row)));
    const auto& skins = content::Tuning::get().skins;  // skin 0 comes free
    for (std::size_t i = 1; i < skins.size(); ++i)
        if (disk.pref("Skin" + std::to_string(i)) == 1) spent += skins[i].price;
    b.coinsPlusSpentLessCollected = disk.pref("Coin") + spent - disk.pref("CollectedCoin");
    // An id may be listed twice: two armies of a stage can hand out the same id, by design.
    if (const auto id = disk.record<game::SaveGameData>("Id"))
        for (const auto* list : {&id->EnemyId, &id->EnemyDeadId})
            b.down.insert(list->begin(), list->end());
    return b;
}

// From one kill to the next, on the same level: no defeat undone, no coin made or lost but by a
// sale (which adds to the level's collected coins as much as to the balance).
void compare(const Books& before, const Books& after, std::vector<std::string>& faults) {
    if (!before.exists || before.level != after.level || before.reseted != after.reseted) return;
    if (!std::includes(after.down.begin(), after.down.end(), before.down.begin(), before.down.end()))
        faults.push_back("a goblin saved as down stands again");
    if (after.coinsPlusSpentLessCollected != before.coinsPlusSpentLessCollected)
        faults.push_back("coins + spent - collected went from " +
                         std::to_string(before.coinsPlusSpentLessCollected) + " to " +
                         std::to_string(after.coinsPlusSpentLessCollected));
}

// The storm starts from a folder of the older layout in the middle of the loop: bottles on the
// player's back to sell and coins for the forge, so the first runs already sell and buy.
void seedMidLoop(const fs::path& folder) {
    test::writePrefs(folder, R"({"Level": 1, "Reseted": 1, "Coin": 24, "CollectedJuice": 4})");
    game::CollectibleStruct bottles;
    bottles.ColorViaLvl = {{0, 1}, {1, 2}, {2, 3}, {3, 1}};
    eng::record_file::write(folder / "saveBottle", bottles);
}

TEST(KillStorm, AfterEveryKillTheBooksBalanceAndAtMostASecondOfPlayIsLost) {
    const int kills = envOr("GS_KILL_STORM_KILLS", 20);
    const int speed = envOr("GS_KILL_STORM_SPEED", 8);
    test::TempDir dir;
    seedMidLoop(dir.path());
    auto* shared = static_cast<Shared*>(
        ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    std::mt19937 random(static_cast<unsigned>(envOr("GS_KILL_STORM_SEED", 1)));
    // One kill in four at any moment from the launch (the start, the carrying over, the first
    // save); the others at any moment of up to four seconds (wall time) of play after the first frame.
    std::uniform_int_distribution<int> wallMs(0, 4000), early(0, 3);
    Books last;
    double worstLag = 0.0, played = 0.0;
    int faultyKills = 0;
    for (int kill = 0; kill < kills; ++kill) {
        new (shared) Shared{};
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) play(dir.path(), shared, speed, static_cast<unsigned>(kill + 1));
        if (early(random) != 0)
            while (shared->frames.load() == 0 && ::waitpid(pid, nullptr, WNOHANG) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(wallMs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const double atKill = shared->gameTime.load();
        played += atKill;
        Books now = readBooks(dir.path());
        std::vector<std::string> faults = now.faults;
        if (shared->frames.load() > 1 && !now.exists) faults.push_back("no snapshot on disk");
        compare(last, now, faults);
        // Play this run had made and the disk does not have.
        const double oldest = shared->oldestUnsaved.load();
        const double lag = oldest == kNone ? 0.0 : atKill - oldest;
        worstLag = std::max(worstLag, lag);
        if (lag > 1.0 + 2 * test::TestEngine::kDt + speed * 0.25)
            faults.push_back("the disk is " + std::to_string(lag) + " s of play behind");
        for (const char* aside :
             {"snapshot.0.corrupt", "snapshot.1.corrupt", "prefs.corrupt", "saveId.corrupt"})
            if (fs::exists(dir.path() / aside)) faults.push_back(std::string(aside) + " appeared");
        for (auto& f : faults)
            ADD_FAILURE() << "kill " << kill << " at " << atKill << " s: " << f;
        faultyKills += faults.empty() ? 0 : 1;
        if (std::getenv("GS_KILL_STORM_VERBOSE"))
            std::printf(
                "kill %d at %.2f s (frame %d): level %d, snapshot %llu (at %.2f s), %zu down, books %lld, "
                "lost %.2f s\n",
                kill, atKill, shared->frames.load(), now.level, static_cast<unsigned long long>(now.sequence),
                now.gameTime, now.down.size(), static_cast<long long>(now.coinsPlusSpentLessCollected), lag);
        if (now.exists) last = now;
    }
    ::munmap(shared, sizeof(Shared));
    std::printf(
        "kill storm: %d kills, %d with a fault, %.1f s of play, the disk at most %.2f s behind; "
        "at the end level %d, %zu goblins down\n",
        kills, faultyKills, played, worstLag, last.level, last.down.size());
    EXPECT_GE(last.level, 1);
}

}  // namespace
