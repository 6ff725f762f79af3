#pragma once
// The rage bar: the first hit of every attack fills it a little; a full bar starts rage mode
// (the swing runs twice as fast) until it has drained.
#include "core/GameObjects.h"

namespace eng {
class Image;
}

namespace game {

class Booster : public Component {
public:
    static inline Channel<bool> OnRageMode;

    Ref<eng::Image> _barImage;
    float AmountToIncrease = 0.1f;
    float x = 0.0f;
    bool _rageMode = false;
    float _multiplier = 0.0f;
    float _rageModeDecreaseingSpeed = 0.15f;
    float _normalModeDecreaseingSpeed = 0.05f;

    bool IsItSuccefullHit() const { return _isItSuccesfulHit; }
    void IsItSuccefullHit(bool v) { _isItSuccesfulHit = v; }
    bool RageMode() const { return _rageMode; }
    float FillAmount() const;

    void onEnable() override;
    void start() override;
    void update() override;
    void IncreaseBar();
    void CheckRageBar();

private:
    void setFill(float v);
    bool _isItSuccesfulHit = false;
    bool _isIncreasing = false;
};

}  // namespace game
