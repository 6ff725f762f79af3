// Saved values out of range or at the ends of int: corrected once, logged once, and never
// reaching the game's arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/GameFlowService.h"
#include "core/SaveData.h"
#include "core/ValidatedPrefs.h"
#include "formations/ArmyLoader.h"
#include "platform/storage/Prefs.h"
#include "player/HammerController.h"
#include "support/GameScene.h"
#include "support/Play.h"

using namespace game;
using eng::Prefs;

namespace {

// Feeds out-of-range prefs to SaveData, to ValidatedPrefs and finally to a whole scene, and checks
// the value read, the value written back and the log. The upgrade limits are static and outlive a
// test's engine, so they are reset after each case; otherwise a limit of 3 set in one test would
// change what the next one reads.
struct Limits : ::testing::Test {
    void TearDown() override { ValidatedPrefs::ResetMaxUpgrades(); }
};

// Two kinds of correction appear in the table. Upgrades, coins and carried goods go to the nearest
// end of their range, so upgrade 6 reads 5. A level outside 1 to 5 goes to 1 instead, so 6 reads 1
// and not 5.
TEST_F(Limits, EveryKnownKeyReadsInsideItsRangeAndSaysSoOnce) {
    struct Case {
        const char* key;
        int stored, reads;
    } cases[] = {
        {"Level", 0, 1},
        {"Level", -3, 1},
        {"Level", 6, 1},
        {"Level", INT_MAX, 1},
        {"Level", INT_MIN, 1},
        {"Level", 5, 5},
        {"Level", 1, 1},
        {"Upgrade0", -1, 0},
        {"Upgrade0", INT_MIN, 0},
        {"Upgrade1", 6, 5},
        {"Upgrade1", INT_MAX, 5},
        {"Upgrade2", 3, 3},
        {"Upgrade2", 0, 0},
        {"Upgrade3", INT_MIN, INT_MIN},  // no such upgrade: read as stored
        {"Coin", -10, 0},
        {"Coin", INT_MIN, 0},
        {"Coin", INT_MAX, ValidatedPrefs::kMaxCoins},
        {"Coin", 250, 250},
        {"CollectedCoin", -1, 0},
        {"CollectedCoin", 0, 0},
        {"CollectedGoblin", -2, 0},
        {"CollectedGoblin", 14, 14},
        {"CollectedJuice", INT_MAX, ValidatedPrefs::kMaxCarried},
        {"GeneratedJuice", 1000, ValidatedPrefs::kMaxCarried},
        {"GeneratedJuice", INT_MIN, 0},
        {"Tutorial1", -5, -5},  // flags are only compared with 1
    };
    test::TestEngine t(false);
    t.start();
    auto* sd = GameObject::create("SaveData")->addComponent<SaveData>();
    // The upper end of the level range comes from this field, so it has to be set before any level
    // is read.
    sd->_levelsCount = 5;
    for (auto& c : cases) {
        Prefs::setInt(c.key, c.stored);
        eng::LogCapture logs;
        const int v = std::string(c.key) == "Level" ? sd->GetLevel() : sd->GetValue(c.key);
        EXPECT_EQ(v, c.reads) << c.key << " = " << c.stored;
        // Upgrade3 and Tutorial1 have no range: they read as stored, so no log line is expected
        // even for INT_MIN.
        const bool corrected = c.reads != c.stored;
        // Appended piece by piece: GCC 12 at -O3 misreads the chained operator+ (-Wrestrict).
        std::string line = "\"";
        line.append(c.key).append("\" = ").append(std::to_string(c.stored));
        EXPECT_EQ(logs.count(line), corrected ? 1 : 0) << line;
        if (corrected) {
            EXPECT_EQ(logs.count("using " + std::to_string(c.reads)), 1) << line;
        }
        // The corrected value is stored as well, which is why the second read below finds nothing
        // to report.
        EXPECT_EQ(Prefs::getInt(c.key), c.reads) << "written back: " << line;
        logs.clear();
        sd->GetValue(c.key);
        EXPECT_TRUE(logs.lines().empty()) << "a second read has nothing to correct: " << line;
    }
    // The store still holds the last case of each key, so the named getters must agree with the
    // table: INT_MAX became 5, and 250 was kept.
    EXPECT_EQ(sd->GetUpgradeNum("Upgrade1"), 5);
    EXPECT_EQ(sd->GetCoin(), 250);
}

TEST_F(Limits, IncrementsSaturateInsteadOfOverflowing) {
    test::TestEngine t(false);
    t.start();
    auto* sd = GameObject::create("SaveData")->addComponent<SaveData>();
    // Adding 1 to this value as stored would overflow an int. The result has to end at the upgrade
    // limit instead.
    Prefs::setInt("Upgrade1", INT_MAX);
    sd->SaveUpgradeNum("Upgrade1");
    EXPECT_EQ(Prefs::getInt("Upgrade1"), ValidatedPrefs::kDefaultMaxUpgrade);
    Prefs::setInt("Upgrade0", 4);
    sd->SaveUpgradeNum("Upgrade0");
    // The first save takes 4 to 5, the limit; the second leaves it there.
    sd->SaveUpgradeNum("Upgrade0");
    EXPECT_EQ(Prefs::getInt("Upgrade0"), 5);
    Prefs::setInt("Upgrade7", INT_MAX);  // a key without a range still never wraps
    sd->SaveUpgradeNum("Upgrade7");
    EXPECT_EQ(Prefs::getInt("Upgrade7"), INT_MAX);
    Prefs::setInt("Coin", ValidatedPrefs::kMaxCoins);
    ValidatedPrefs::Add("Coin", INT_MAX, 5);
    EXPECT_EQ(Prefs::getInt("Coin"), ValidatedPrefs::kMaxCoins);
    // From the coin cap, a huge negative amount stops at 0, the lower end of the range, just as
    // the huge positive one stopped at the cap.
    ValidatedPrefs::Add("Coin", INT_MIN, 5);
    EXPECT_EQ(Prefs::getInt("Coin"), 0);

    // The first three sums pass an end of int and stay at it. The last two fit, so they must come
    // out exact: INT_MIN + INT_MAX is -1 in spite of its extreme operands.
    struct Sum {
        int a, b, is;
    } sums[] = {{INT_MAX, 1, INT_MAX},
                {INT_MIN, -1, INT_MIN},
                {INT_MAX, INT_MAX, INT_MAX},
                {-5, 3, -2},
                {INT_MIN, INT_MAX, -1}};
    for (auto s : sums)
        EXPECT_EQ(ValidatedPrefs::SaturatingAdd(s.a, s.b), s.is) << s.a << " + " << s.b;
}

TEST_F(Limits, TheStoreRowsSetTheUpgradeLimits) {
    test::TestEngine t(false);
    t.start();
    ValidatedPrefs::SetMaxUpgrade(0, 3);
    // 5 is allowed by the default limit, so reading 3 shows that the limit set for this slot is
    // the one in force.
    Prefs::setInt("Upgrade0", 5);
    EXPECT_EQ(ValidatedPrefs::Upgrade(0), 3);
    eng::LogCapture logs;
    // A negative limit would leave an upgrade no valid value, so it is raised to 0 and logged.
    ValidatedPrefs::SetMaxUpgrade(1, -2);
    EXPECT_EQ(ValidatedPrefs::MaxUpgrade(1), 0);
    EXPECT_EQ(logs.count("MaxUpgrade -2"), 1);
    EXPECT_EQ(ValidatedPrefs::Upgrade(7), 0);  // no such slot
}

TEST_F(Limits, TheLevelAfterTheLastOrOutsideTheCountWrapsToOne) {
    test::TestEngine t(false);
    t.start();
    auto* sd = GameObject::create("SaveData")->addComponent<SaveData>();
    sd->_levelsCount = 5;
    // 5 is the last level and the others lie outside the count. Those go straight to 1; they are
    // not first corrected to 1 and then moved on to 2.
    for (int stored : {INT_MIN, -1, 0, 5, 6, INT_MAX}) {
        Prefs::setInt("Level", stored);
        sd->SaveLevelFinished();
        EXPECT_EQ(Prefs::getInt("Level"), 1) << stored;
    }
    sd->_levelsCount = 0;  // a scene without a level count still has level 1
    Prefs::setInt("Level", 3);
    EXPECT_EQ(sd->GetLevel(), 1);
}

// The whole scene started on hostile prefs: the army, the player's slot and the hammer.
TEST_F(Limits, TheSceneStartsSaneOnHostileValues) {
    struct Case {
        int level, upgrade;
    } cases[] = {{INT_MAX, INT_MAX}, {INT_MIN, INT_MIN}, {0, -1}, {6, 6}};
    for (auto c : cases) {
        test::GameScene t;
        // The prefs go in before the scene starts, because its components read them while it
        // loads.
        Prefs::setInt("Level", c.level);
        for (int slot = 0; slot < 3; ++slot)
            Prefs::setInt(PrefKeys::Composite(PrefKeys::UPGRADE, slot), c.upgrade);
        t.start(test::GameScene::kAllLevels);
        t.step(3);
        // The upgrade as it reads after correction: INT_MAX and 6 become the default limit 5,
        // INT_MIN and -1 become 0. Damage and capacity are then a start value plus k steps.
        const int k = c.upgrade > 0 ? ValidatedPrefs::kDefaultMaxUpgrade : 0;
        auto& hammer = GameFlowService::Instance->HammerController.require();
        EXPECT_FLOAT_EQ(hammer.DamageAmount(), hammer._startDamage + hammer._multiplierDamage * k)
            << c.upgrade;
        EXPECT_EQ(hammer.MaxCapacity(), hammer._startCapacity + k * hammer._multiplierCapacity);
        const eng::Vec3 pivot = hammer.PivotPoint()->localScale();
        // A zero, negative or infinite scale here would mean an uncorrected upgrade had reached
        // the hammer's size.
        EXPECT_TRUE(std::isfinite(pivot.x) && pivot.x > 0.0f) << pivot.x;
        // All four stored levels lie outside the range, so each of them has to load stage 1.
        EXPECT_EQ(GameFlowService::Instance->ArmyLoader->_stage, 1) << c.level;
        const eng::Vec3 p = test::playerPosition();
        EXPECT_TRUE(std::isfinite(p.z));
        EXPECT_NEAR(p.z, 60.0f, 0.5f) << "the player stands before the level 1 area";
    }
}

}  // namespace
