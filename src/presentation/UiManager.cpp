/*
 * Drives the HUD, the panels and the store's fade. start joins the game's events, records the
 * resting scales and shows the balance; events, buttons and landing coins then call in.
 * collectablesCount holds the settled total, while the count-up tweens write only the label until
 * they complete. loadingWanted_ links the level-complete beat to the panels, and lerp carries the
 * store's alpha between FadeIn, FadeOut and DoComplete.
 */
#include "presentation/UiManager.h"

#include <algorithm>

#include "carry/StackController.h"
#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/TriggerPlayer.h"
#include "store/CoinMath.h"
#include "store/StoreController.h"

namespace game {

void UiManager::start() {
    lerp = std::make_unique<game::LerpValue>();
    TriggerPlayer::OnExitShopArea.join(this, "FadeOut", [this] { FadeOut(); });
    // Must come before the first ShakeScale, which resets to these scales; read in mid-punch, a
    // swollen size would become the resting one.
    GetStartScales();
    Initialize();
    TriggerPlayer::OnPotionTriggered.join(this, "AddCollectiblePotion", [this] { AddCollectiblePotion(); });
    TriggerPlayer::OnShopAreaTriggered.join(this, "FadeIn", [this] { FadeIn(); });
    auto* flow = GameFlowService::Instance.get();
    if (GameEvents* events = flow ? flow->gameEvents.get() : nullptr)
        events->OnPlayerWon.join(this, "ShowWinPanel", [this] { ShowWinPanel(); });
    if (StoreController* store = flow ? flow->Store.get() : nullptr) collectablesCount = store->Coin();
    SetText(collectablesCount);
    // Reports only the first gap it finds. It is a warning and no more, because the methods test
    // each link again before using it.
    const char* missing = !hudPanel                  ? "HUD panel"
                          : !startPanel              ? "start panel"
                          : !txtCollectibleCoin      ? "coin counter"
                          : !icnCollectibleCoin      ? "coin icon"
                          : !_store || !_canvasGroup ? "store panel"
                                                     : nullptr;
    if (missing) eng::Log::warn("the UI manager has no {}; that part of the screen stays as it is", missing);
}

void UiManager::GetStartScales() {
    if (eng::Text* t = txtCollectibleCoin.get()) _txtCollectibleCoinStartScale = t->transform().localScale();
    if (eng::Image* i = icnCollectibleCoin.get())
        _icnCollectibleCoinStatrtScale = i->transform().localScale();
    if (eng::Text* t = txtWinCollectible.get()) _txtwinCollectibeStartScale = t->transform().localScale();
}

void UiManager::Initialize() {
    if (eng::Image* icon = icnCollectibleCoin.get())
        if (sprCollectible) icon->setSprite(sprCollectible);
}

void UiManager::OnStartBtnClicked() {
    auto* flow = GameFlowService::Instance.get();
    if (GameEvents* events = flow ? flow->gameEvents.get() : nullptr) events->StartRound();
    if (GameObject* hud = hudPanel.get()) hud->setActive(true);
    if (GameObject* panel = startPanel.get()) panel->setActive(false);
}

// Clearing loadingWanted_ also reaches a beat still waiting in LevelCompleteBeat, which would
// otherwise open the loading panel later.
void UiManager::ShowWinPanel() {
    // One panel at a time: nothing stays up under the win panel.
    loadingWanted_ = false;
    if (GameObject* loading = _loadingPanel.get()) loading->setActive(false);
    if (GameObject* banner = _levelCompleteBanner.get()) banner->setActive(false);
    if (GameObject* store = _store.get()) store->setActive(false);
    if (GameObject* panel = winPanel.get()) panel->setActive(true);
}

void UiManager::ShowLevelComplete(bool lastLevel) {
    // A second call replaces the running beat, so an older one cannot hide the new banner early or
    // open its panel.
    if (beat_ != 0) stopRoutine(beat_);
    loadingWanted_ = !lastLevel;
    beat_ = startRoutine(LevelCompleteBeat(lastLevel));
}

Routine UiManager::LevelCompleteBeat(bool lastLevel) {
    if (GameObject* banner = _levelCompleteBanner.get()) banner->setActive(true);
    co_await eng::WaitForSeconds{levelCompleteTime};
    if (GameObject* banner = _levelCompleteBanner.get()) banner->setActive(false);
    // The last level goes to the win panel whatever the flag says. For other levels the flag is
    // read after the wait, since ShowWinPanel may have cleared it meanwhile.
    if (lastLevel)
        ShowWinPanel();
    else if (loadingWanted_)
        ShowLoadingPanel();
    beat_ = 0;
}

bool UiManager::LevelCompleteShowing() const {
    GameObject* banner = _levelCompleteBanner.get();
    return banner && banner->activeSelf();
}

void UiManager::ShowLoadingPanel() {
    GameObject* win = winPanel.get();
    if (win && win->activeSelf()) return;  // never under (or over) the win panel
    if (GameObject* store = _store.get()) store->setActive(false);
    if (GameObject* loading = _loadingPanel.get()) loading->setActive(true);
}

void UiManager::HideLoadingPanel() {
    if (GameObject* loading = _loadingPanel.get()) loading->setActive(false);
}

// With 100 settled and 150 coming in, coins that land together each count from 100 to 150 over
// half a second. One that lands after a count has completed starts from 150. Finished tweens are
// dropped first, so the list does not grow with every coin.
void UiManager::AddCollectibleCoin(int newValue) {
    // Every landing coin starts its own count from the total not yet updated; all end on newValue.
    std::erase_if(countUps_, [](const eng::Tween& t) { return !t.isActive(); });
    eng::Tween countUp =
        eng::Tweens::value(static_cast<float>(collectablesCount), static_cast<float>(newValue), 0.5f,
                           [this](float v) { SetText(coin_math::truncated(v)); });
    // Both callbacks use a bare this, so the tween is tied to this component as its owner.
    countUp.setOwner(*this).onComplete([this, newValue] {
        collectablesCount = newValue;
        SetText(newValue);  // a float cannot hold every large total: end on the exact one
    });
    // Kept so that CollectibleCount can cancel a count still under way.
    countUps_.push_back(countUp);
    auto* flow = GameFlowService::Instance.get();
    // The pending amount is already part of newValue; left standing, it would enter the sum in
    // MoveToTarget a second time.
    if (StackController* stack = flow ? flow->StackController.get() : nullptr) stack->AdedMoney(0);
    SetText(collectablesCount);
    if (eng::Text* label = txtCollectibleCoin.get())
        ShakeScale(label->transform(), _txtCollectibleCoinStartScale, 0.1f, 0.2f);
    if (eng::Image* icon = icnCollectibleCoin.get())
        ShakeScale(icon->transform(), _icnCollectibleCoinStatrtScale, 0.1f, 0.2f);
}

// Running counts are cancelled before the total is set, because their completion would put their
// own older target back. The label is not redrawn here.
void UiManager::CollectibleCount(int v) {
    for (eng::Tween& t : countUps_)
        t.cancel();
    countUps_.clear();
    collectablesCount = v;
}

void UiManager::SetText(int Coin) {
    if (eng::Text* label = txtCollectibleCoin.get()) label->setText(std::to_string(Coin) + "x");
}

void UiManager::ShakeScale(Transform& t, const Vec3& startscale, float scale, float duration) {
    // Read before the reset: a punch that starts during another aims higher.
    const float s = t.localScale().x;
    // The old punch is cancelled before the reset, so it cannot overwrite the start scale. From
    // rest at 1 with scale 0.1 the target is 1.1; interrupted at 1.05, the next one aims for 1.15.
    // Only x is read, and the target is the same on all three axes.
    eng::Tweens::cancelAll(t.gameObject());
    t.setLocalScale(startscale);
    eng::Tweens::scale(t, Vec3(s + scale), duration).setEase(eng::Ease::Punch);
}

// Counts the win panel's number up from 1 to the total as it stood at the start, so coins added
// later are not shown. A total of zero or less leaves before the division that gives the step.
Routine UiManager::UpdateWinCollectibles() {
    const int total = collectablesCount;
    if (total <= 0) co_return;
    const float step = static_cast<float>(updateWinDialogDelay) / static_cast<float>(total);
    const double begin = eng::Time::timeAsDouble();
    int n = 0;
    while (n < total) {
        // One number per wait; when the waits are shorter than a frame, the count follows the
        // clock instead, so a large total still takes about updateWinDialogDelay seconds.
        const double elapsed = eng::Time::timeAsDouble() - begin;
        // With a delay of 2 seconds and a total of 1000 the step is 0.002; after a frame of 0.016
        // seconds 9 numbers are due, so the count jumps from 1 to 9. A step of 0 makes the whole
        // total due at once.
        const double due =
            step > 0.0f ? elapsed / static_cast<double>(step) + 1.0 : static_cast<double>(total);
        // Moves on by at least one per pass, so the loop ends even if the clock stands still. The
        // cap on due makes the last number exactly the total.
        n = std::max(n + 1, static_cast<int>(std::min(due, static_cast<double>(total))));
        if (eng::Text* label = txtWinCollectible.get()) {
            label->setText(std::to_string(n) + "x");
            if (Transform* parent = label->transform().parent())
                ShakeScale(*parent, _txtwinCollectibeStartScale, 0.1f, step);
        }
        co_await eng::WaitForSeconds{step};
    }
}

void UiManager::SetHeathBar(float health) {
    if (eng::Image* bar = _healthBar.get()) bar->setFillAmount(health);
}

void UiManager::ActivateShop() {
    if (GameObject* store = _store.get()) store->setActive(true);
}

void UiManager::DeactiveStore() {
    if (GameObject* store = _store.get()) store->setActive(false);
}

// A missing group reads as fully transparent, so DoComplete then closes the store.
float UiManager::storeAlpha() const {
    eng::CanvasGroup* group = _canvasGroup.get();
    return group ? group->alpha() : 0.0f;
}

// The store is activated before the fade so that it can be seen. Starting from the present alpha,
// a player who returns during a fade-out at 0.4 sees it rise from there without a jump.
void UiManager::FadeIn() {
    ActivateShop();
    Fade(storeAlpha(), 1.0f);
}

// A store that is already hidden has nothing to fade, so no fade is started for it.
void UiManager::FadeOut() {
    GameObject* store = _store.get();
    if (store && store->activeInHierarchy()) Fade(storeAlpha(), 0.0f);
}

void UiManager::Fade(float start, float end) {
    // Covers a fade asked for before start has made the object.
    if (!lerp) lerp = std::make_unique<game::LerpValue>();
    lerp->SetProperties(
        start, end, storeFadeTime, [this](float v) { SetAlphaOfCanvas(v); }, [this] { DoComplete(); });
}

// This writes to the group on _storeContent, while storeAlpha reads _canvasGroup. Both links must
// lead to the same group, or DoComplete judges an alpha that the fade never changed.
void UiManager::SetAlphaOfCanvas(float value) {
    GameObject* content = _storeContent.get();
    if (eng::CanvasGroup* group = content ? content->getComponent<eng::CanvasGroup>() : nullptr)
        group->setAlpha(value);
}

// Runs at the end of fades in both directions and tells them apart by the alpha: near 1 the store
// stays open, near 0 it closes. The margin of 0.1 allows for a fade that ends slightly above zero.
void UiManager::DoComplete() {
    if (storeAlpha() <= 0.1f) DeactiveStore();
}

}  // namespace game
