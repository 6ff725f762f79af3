#include "world/LevelProgress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

#include "analytics/GADataEventManager.h"
#include "carry/Juicmaker.h"
#include "carry/StackController.h"
#include "core/GameFlowService.h"
#include "core/GameLoader.h"
#include "core/PrefKeys.h"
#include "core/SaveData.h"
#include "core/SaveGame.h"
#include "core/Services.h"
#include "formations/ArmyLoader.h"
#include "formations/ExampleArmy.h"
#include "formations/FormationBase.h"
#include "goblins/BottleLevel.h"
#include "goblins/CollectibleLvl.h"
#include "goblins/CollectiblePositionloader.h"
#include "platform/input/Touch.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/FirstTouch.h"
#include "player/InputController.h"
#include "player/PlayerStateMachine.h"
#include "player/PlayerStates.h"
#include "player/TriggerHammer.h"
#include "player/TriggerPlayer.h"
#include "presentation/UiManager.h"
#include "store/CoinMath.h"
#include "store/StoreController.h"
#include "world/NewAreaChanger.h"
#include "world/TargetsHolder.h"
#include "world/TriggerDoor.h"

namespace game {
using eng::Prefs;

namespace {
// Table problems are the scene's (or the tuning file's): said once per run, not every sale.
std::set<std::string> said;
const StaticReset saidReset{[] { said.clear(); }};
void warnOnce(const std::string& what) {
    if (said.insert(what).second) eng::Log::warn("{}", what);
}

int levelNumber() {
    SaveData* save = SaveData::Instance.get();
    return save ? save->GetLevel() : std::max(Prefs::getInt(PrefKeys::LEVEL), 1);
}

UiManager* uiManager() {
    auto* service = UIService::Instance.get();
    return service ? service->uiManager.get() : nullptr;
}

std::string percent(int p) {
    return std::to_string(p) + "%";
}

// The level's start and completion for analytics. The round of the first level of a scene is
// started by the start panel (GameEvents.StartRound); every later one here, when the player
// enters its area.
void reportStart(int level) {
    if (GADataEventManager* ga = GADataEventManager::instance.get()) ga->GAStartEvent(std::to_string(level));
}
void reportCompletion(int level) {
    if (GADataEventManager* ga = GADataEventManager::instance.get())
        ga->GACompleteEvent(std::to_string(level), true);
}
}  // namespace

int LevelProgress::TargetFor(int level) const {
    const int size = static_cast<int>(_CoinsSholdBeCollectedStages.size());
    if (size == 0) {
        warnOnce("the level progress has no coin targets; every level needs 1 coin");
        return 1;
    }
    int i = level - 1;
    if (i < 0 || i >= size) {
        warnOnce(fmt::format("level {} is beyond the coin target table ({} levels); using its {} entry",
                             level, size, i < 0 ? "first" : "last"));
        i = std::clamp(i, 0, size - 1);
    }
    const int target = _CoinsSholdBeCollectedStages[static_cast<std::size_t>(i)];
    if (target < 1) {
        warnOnce(
            fmt::format("the coin target of level {} is {}; a level needs at least 1 coin", i + 1, target));
        return 1;
    }
    return target;
}

int LevelProgress::CollectedCoins() {
    return std::max(Prefs::getInt(PrefKeys::COLLECTEDCOIN), 0);
}

void LevelProgress::CAller() {
    const int level = levelNumber();
    _CoinsSholdBeCollected = TargetFor(level);
    if (!_image || !_percentText)
        eng::Log::warn("the level progress has no {}; it counts coins without showing them",
                       !_image ? "fill bar" : "percentage label");
    barController = std::make_unique<game::BarController>(
        _image.get(), static_cast<float>(CollectedCoins()) / static_cast<float>(_CoinsSholdBeCollected),
        this);
    StackController::OnReachedShop.leave(this, "SetfillAmount");
    StackController::OnReachedShop.leave(this, "CheckFillAmount");
    TriggerPlayer::OnResetTrigger.leave(this, "ResetProgressBar");
    StackController::OnReachedShop.join(this, "SetfillAmount", [this](int x) { SetfillAmount(x); });
    StackController::OnReachedShop.join(this, "CheckFillAmount", [this](int) { CheckFillAmount(); });
    TriggerPlayer::OnResetTrigger.join(this, "ResetProgressBar", [this](GameObject*) { ResetProgressBar(); });
    _barCoins = CollectedCoins();
    if (eng::Text* label = _percentText.get()) label->setText(PercentOf(_barCoins));
    showLevel(level);
}

void LevelProgress::showLevel(int level) {
    if (eng::Text* label = _levelText.get()) label->setText("Level " + std::to_string(level));
}

void LevelProgress::AddCollectedNum(int x) {
    Prefs::setInt(PrefKeys::COLLECTEDCOIN, coin_math::addSaturated(CollectedCoins(), x));
}

void LevelProgress::SetfillAmount(int x) {
    if (!barController) return;
    _barCoins = coin_math::addSaturated(_barCoins, x);
    barController->Lerp(static_cast<float>(x) / static_cast<float>(_CoinsSholdBeCollected),
                        [this](float v) { SetText(v); });
}

int LevelProgress::CoinsShown(float value) const {
    if (barController && value >= barController->Health()) return _barCoins;  // the fill has arrived
    const double coins = std::round(static_cast<double>(value) * _CoinsSholdBeCollected);
    return static_cast<int>(std::clamp(coins, 0.0, static_cast<double>(_barCoins)));
}

// Whole percent of the target, rounded down: "100%" only once the coins are all in. The same
// for the label at start-up and during play.
std::string LevelProgress::PercentOf(int coins) const {
    const std::int64_t share = std::int64_t{std::max(coins, 0)} * 100 / _CoinsSholdBeCollected;
    return percent(static_cast<int>(std::min<std::int64_t>(share, 100)));
}

void LevelProgress::SetText(float value) {
    const int coins = CoinsShown(value);
    if (value >= 0.99f) value = 1.0f;
    Value = value;
    if (eng::Text* label = _percentText.get()) label->setText(PercentOf(coins));
}

void LevelProgress::CheckFillAmount() {
    const float ratio = static_cast<float>(CollectedCoins()) / static_cast<float>(_CoinsSholdBeCollected);
    if (ratio < 1.0f) return;
    auto* flow = GameFlowService::Instance.get();
    if (ArmyLoader* loader = flow ? flow->ArmyLoader.get() : nullptr) loader->AllSoldiersCount(0);
    FinishLevel();
    if (!OnFinishLevelForOpeningDoor.empty()) OnFinishLevelForOpeningDoor.raise();
    if (_isNewAreaGenerated) return;
    UiManager* ui = uiManager();
    SaveData* save = SaveData::Instance.get();
    const int finished = levelNumber();
    // A short "Level complete!" beat first (the last coins land, the bar fills, the door swings
    // open in view), then the loading panel; after the last level (the level number before it
    // advances) the win panel instead, alone.
    if (ui) ui->ShowLevelComplete(save && finished == save->_levelsCount);
    _isNewAreaGenerated = true;
    // Sent here, once per finished level: GameEvents.EndRound would advance the level again.
    reportCompletion(finished);
    if (save) save->SaveLevelFinished();
    if (!OnFinishedLvl.empty()) OnFinishedLvl.raise(levelNumber());
    if (PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr) player->Speed(0.0f);
}

void LevelProgress::FinishLevel() {
    Prefs::setInt(PrefKeys::COLLECTEDCOIN, 0);
}

void LevelProgress::ResetProgressBar() {
    if (barController) barController->Health(0.0f);
    const bool nextRound = _isNewAreaGenerated;  // a finished level's next area, entered
    _isNewAreaGenerated = false;
    const int level = levelNumber();
    if (nextRound) reportStart(level);
    _CoinsSholdBeCollected = TargetFor(level);
    if (eng::Image* bar = _image.get()) bar->setFillAmount(0.0f);
    if (eng::Text* label = _percentText.get()) label->setText("0%");
    if (barController) barController->ResetPrpperties(0.0f);
    _barCoins = 0;
    showLevel(level);
}

void LevelProgress::AdjustProgressBar() {
    Prefs::deleteKey(PrefKeys::COLLECTEDCOIN);
}

// Static channels and counters outlive a scene load; this puts them back so a reloaded scene
// starts clean. It loads no scene itself.
void LevelProgress::Restartt() {
    // The army loader keeps its stage per instance (rebuilt with the scene): no static to reset.
    NewAreaChanger::_isStartOfGame = true;
    if (GameLoader* loader = GameLoader::Instance.get()) loader->DeleteFile();
    if (auto* flow = GameFlowService::Instance.get())
        if (InputController* input = flow->InputController.get())
            if (FirstTouch* first = input->FirstTouch.get())
                eng::Touch::onFingerDown.leave(first, "Deactive");
    BottleLevel::pos = 0;
    CollectibleLvl::reader = 0;
    CollectibleLvl::pos = 0;
    Juicmaker::_OnJuiceCollected.clear();
    StackController::OnReachedShop.clear();
    StackController::OnReachedJuiceMaker.clear();
    ArmyLoader::SoldiersCount = 0;
    CollectiblePositionloader::OnLoadgame.clear();
    CollectiblePositionloader::OnGetDeadIds.clear();
    ExampleArmy::OnSpawnFinish.clear();
    PlayerMoveState::OnPlayerStartMove.clear();
    PlayerStateMachine::OnAttackFired.clear();
    TriggerPlayer::OnZoneTriggered.clear();
    TriggerPlayer::OnShopAreaTriggered.clear();
    TriggerPlayer::OnSellAreaTriggered.clear();
    TriggerPlayer::OnJuiceAreaTriggeerd.clear();
    for (auto& channel : StoreController::OnBuyItem)
        channel.clear();
    TriggerHammer::OnEnemytriggered.clear();
    OnFinishedLvl.clear();
    TargetsHolder::OnLoadLvl.clear();
    // The first area of the next scene hands its anchors to that scene's stack and juice maker.
    TargetsHolder::_IsPropertySeted = false;
    OnFinishLevelForOpeningDoor.clear();
    TriggerDoor::DoorExited.clear();
    TriggerDoor::DoorEntered.clear();
    TriggerPlayer::OnCollected.clear();
    TriggerPlayer::OnExchangeAreaTriggered.clear();
    TriggerPlayer::OnExitShopArea.clear();
    TriggerPlayer::OnResetTrigger.clear();
}

void LevelProgress::RESETWHOLEGAME() {
    Prefs::deleteAll();
    if (SaveGame* save = SaveGame::Instance.get()) save->DeletAll();
    Restartt();
    if (SaveData* data = SaveData::Instance.get())
        data->SetManualLevel(1);
    else
        Prefs::setInt(PrefKeys::LEVEL, 1);
    Prefs::save();  // the reset is on disk at the end of this frame, with the scene's load
    eng::SceneManager::loadScene("All Levels");
}

void LevelProgress::GoTonLevelSelector() {
    Restartt();
    eng::SceneManager::loadScene("InitializeScene");
}

}  // namespace game
