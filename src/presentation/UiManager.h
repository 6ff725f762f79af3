#pragma once
// The screen panels of the game scene and the HUD's coin counter: starts the round from the
// start panel, counts the coin counter up when coins land, fades the store panel in and out at
// the shop area, and shows the loading and win panels.
#include <memory>
#include <vector>

#include "core/LerpValue.h"
#include "core/LoggingComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace eng {
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace game {

class UiManager : public LoggingComponent {
public:
    Ref<GameObject> hudPanel;
    Ref<GameObject> startPanel;
    Ref<GameObject> winPanel;
    eng::SpritePtr sprCollectible;
    Ref<eng::Image> icnCollectibleCoin;
    Ref<eng::Text> txtCollectibleCoin;
    // The player's health bar; the HUD controller writes its fill.
    Ref<eng::Image> _healthBar;
    Ref<eng::Text> txtWinCollectible;
    int updateWinDialogDelay = 3;
    int collectablesCount = 0;
    Ref<GameObject> _store;
    Ref<GameObject> _storeContent;
    Vec3 _txtCollectibleCoinStartScale{1.0f};
    Vec3 _icnCollectibleCoinStatrtScale{1.0f};
    Vec3 _txtwinCollectibeStartScale{1.0f};
    Ref<GameObject> _loadingPanel;
    std::unique_ptr<game::LerpValue> lerp;
    Ref<eng::CanvasGroup> _canvasGroup;
    // The "Level complete!" banner of the short beat between a level's last sale and the
    // loading panel (or the win panel after the last level), and how long the beat lasts.
    Ref<GameObject> _levelCompleteBanner;
    float levelCompleteTime = 1.5f;
    // Seconds of game time the store panel takes to fade in or out.
    float storeFadeTime = 0.25f;

    GameObject* WinPanel() const { return winPanel.get(); }
    GameObject* LoadingPanel() const { return _loadingPanel.get(); }
    int CollectibleCount() const { return collectablesCount; }
    // The total the counter settles on, set from outside (the store after a purchase): a count-up
    // still running toward an older total stops, so it cannot end above or below this one.
    void CollectibleCount(int v);

    void start() override;

    void OnStartBtnClicked();
    // Shows the win panel alone: the loading panel and the store go when it comes.
    void ShowWinPanel();
    // A level is finished: the banner shows for levelCompleteTime, then the loading panel, or
    // the win panel alone when `lastLevel`.
    void ShowLevelComplete(bool lastLevel);
    // The next area is in place: the loading panel goes.
    void HideLoadingPanel();
    bool LevelCompleteShowing() const;
    // Counts the coin counter from the shown total up to newValue in 0.5 s.
    void AddCollectibleCoin(int newValue);
    void SetText(int Coin);
    // Counts the win panel's coin label up to the shown total in about updateWinDialogDelay s.
    Routine UpdateWinCollectibles();
    void SetHeathBar(float health);
    void ActivateShop();
    void DeactiveStore();
    void FadeOut();
    void SetAlphaOfCanvas(float value);

private:
    void FadeIn();
    void Fade(float start, float end);
    void DoComplete();
    void ShakeScale(Transform& t, const Vec3& startscale, float scale, float duration);
    void GetStartScales();
    void Initialize();
    void AddCollectiblePotion() {}
    float storeAlpha() const;
    Routine LevelCompleteBeat(bool lastLevel);
    void ShowLoadingPanel();
    bool loadingWanted_ = false;
    eng::RoutineId beat_ = 0;

    std::vector<eng::Tween> countUps_;  // the counter's count-ups still running
};

}  // namespace game
