#pragma once
// Level progress by coins. Every level has a coin target; coins earned toward it are saved as
// "CollectedCoin" and shown on a fill bar with a percentage. Reaching the target opens the way
// on, shows the loading panel, advances the saved level and raises OnFinishedLvl; entering the
// next area resets the bar for the new target. Also carries the game's restart operations,
// which put the static channels and counters back before a scene is loaded again.
#include <memory>
#include <string>
#include <vector>

#include "core/GameChannels.h"
#include "core/GameObjects.h"
#include "world/BarController.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class LevelProgress : public Component {
public:
    // The new level number (the one that comes next), once a level is finished.
    static inline Channel<int>& OnFinishedLvl = channels::OnFinishedLvl;
    // Every time the coin target is found reached: the doors open.
    static inline Channel<> OnFinishLevelForOpeningDoor;

    Ref<eng::Image> _image;
    std::vector<int> _CoinsSholdBeCollectedStages = {24, 80, 240, 640, 1600, 1600, 1600, 1600, 1600, 1600};
    int _CoinsSholdBeCollected = 1;
    std::unique_ptr<game::BarController> barController;
    bool _isNewAreaGenerated = false;
    Ref<eng::Text> _percentText;
    // "Level N" beside the bar: the level whose target the bar counts toward.
    Ref<eng::Text> _levelText;
    float Value = 0.0f;

    eng::Image* Image() const { return _image.get(); }

    // Start-up, called once by SaveGame at the end of its own start.
    void CAller();
    // "CollectedCoin" += x (saturating), for every bottle sold, before its OnReachedShop.
    void AddCollectedNum(int x);
    // Animates the bar by x / target.
    void SetfillAmount(int x);

    void Restartt();
    void RESETWHOLEGAME();
    void GoTonLevelSelector();

    // The coin target of a level: its table entry, the last one beyond the table, never below 1.
    int TargetFor(int level) const;
    // "CollectedCoin" as the progress reads it (a negative saved value counts as 0).
    static int CollectedCoins();

private:
    // The label counts whole coins: a float sum of the sales' fractions lands below the coins it
    // stands for (12 of 24 showed 49%), so the shown value is read back as coins of the target.
    int CoinsShown(float value) const;
    std::string PercentOf(int coins) const;
    void SetText(float value);
    void CheckFillAmount();
    void FinishLevel();
    void ResetProgressBar();
    void AdjustProgressBar();
    void showLevel(int level);

    int _barCoins = 0;  // the coins the bar is heading for, since the last reset
};

}  // namespace game
