// The state dump's economy object, read as scripts read it.
#include <gtest/gtest.h>

#include "carry/StackController.h"
#include "content/StateDump.h"
#include "core/GameFlowService.h"
#include "core/Services.h"
#include "platform/storage/Prefs.h"
#include "player/TriggerPlayer.h"
#include "presentation/MoneyCollectionVfx.h"
#include "presentation/UiManager.h"
#include "store/StoreController.h"
#include "support/GameScene.h"
#include "world/LevelProgress.h"

using nlohmann::json;

namespace {

// Puts a game scene into known states and compares the economy part of the dumped JSON with
// literal values. Preferences are written before the scene starts; then panels, earnings and
// deliveries are driven through the game's own services and events, and a new dump is taken at
// each stage. A dump is a snapshot, so it has to be asked for again once something has changed or
// time has passed.
TEST(StateDump, TheEconomyShowsCoinsProgressRowsPanelsAndTheCoinFlight) {
    test::GameScene t;
    eng::Prefs::setInt("Coin", 60);
    eng::Prefs::setInt("Upgrade2", 1);
    t.start(test::GameScene::kAllLevels);
    t.step();
    json e = content::dumpState(t.engine())["economy"];
    EXPECT_EQ(e["coins"], 60);
    EXPECT_EQ(e["collectedCoins"], 0);
    EXPECT_EQ(e["target"], 24);
    EXPECT_EQ(e["barFraction"], 0.0);
    // Upgrade2 is the third row counting from zero, so the stored 1 appears as the count of
    // Capacity while the other two rows stay at 0.
    EXPECT_EQ(e["upgrades"], json::parse(R"([
        {"name": "Hammer Size", "count": 0, "price": 10, "max": 5},
        {"name": "Hammer Power", "count": 0, "price": 15, "max": 5},
        {"name": "Capacity", "count": 1, "price": 20, "max": 5}])"));
    EXPECT_EQ(e["panels"], json::parse(R"(["start"])"));
    EXPECT_EQ(e["coinsInFlight"], 0);

    auto* flow = game::GameFlowService::Instance.get();
    game::UIService::Instance->uiManager->OnStartBtnClicked();
    game::TriggerPlayer::OnShopAreaTriggered.raise();
    flow->Store->SaveMoney(6);
    flow->LvlPRogress->AddCollectedNum(6);
    game::StackController::OnReachedShop.raise(6);
    game::FxService::Instance->MoneyCollectionVfx->PlayCollectVfx();
    t.step();
    EXPECT_EQ(content::dumpState(t.engine())["economy"]["coinsInFlight"], 8);
    t.run(1.3);  // the bar's fill and the flight are over
    e = content::dumpState(t.engine())["economy"];
    // The 60 saved coins plus the 6 just earned.
    EXPECT_EQ(e["coins"], 66);
    EXPECT_EQ(e["collectedCoins"], 6);
    // 6 collected of a target of 24 gives 6 / 24 = 0.25.
    EXPECT_EQ(e["barFraction"], 0.25);
    EXPECT_EQ(e["panels"], json::parse(R"(["hud", "store"])"));
    EXPECT_EQ(e["coinsInFlight"], 0);

    game::StackController::OnReachedShop.raise(18);  // shown only; then the target is reached
    // 6 + 18 = 24 meets the target, which puts the count back to 0 at once, while the panels
    // change only after some time has run.
    flow->LvlPRogress->AddCollectedNum(18);
    game::StackController::OnReachedShop.raise(0);
    e = content::dumpState(t.engine())["economy"];
    EXPECT_EQ(e["collectedCoins"], 0);
    EXPECT_EQ(e["panels"], json::parse(R"(["hud", "store"])")) << "the level's end has its beat first";
    t.run(1.6);
    e = content::dumpState(t.engine())["economy"];
    EXPECT_EQ(e["panels"], json::parse(R"(["hud", "loading"])")) << "one panel at a time";
}

TEST(StateDump, TheEconomyListsTheSkinsAndTheOneWorn) {
    test::GameScene t;
    eng::Prefs::setInt("Skin2", 1);
    eng::Prefs::setInt("ChossedSkin", 2);
    t.start(test::GameScene::kAllLevels);
    t.step();
    const json e = content::dumpState(t.engine())["economy"];
    const auto& looks = content::Tuning::get().skins;
    ASSERT_EQ(e["skins"].size(), looks.size());
    // Skin 0 counts as owned with no preference set and is listed at price 0; skin 2 is owned
    // through Skin2 and still lists its tuned price.
    for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_EQ(e["skins"][i],
                  (json{{"index", i}, {"owned", i == 0 || i == 2}, {"price", i == 0 ? 0 : looks[i].price}}))
            << i;
    EXPECT_EQ(e["equippedSkin"], 2);
}

}  // namespace
