#pragma once
// Animates a fill bar toward a target fill: every Lerp adds to the target and tweens the shown
// fill from where it is to the new target in 1 s, calling back with every value shown.
#include <functional>
#include <vector>

#include "core/GameObjects.h"
#include "platform/tween/Tween.h"

namespace eng {
class Image;
}

namespace game {

class BarController {
public:
    // owner: the component whose life the bar's tweens share (their callbacks reach into it).
    BarController(eng::Image* bar, float health, Component* owner = nullptr);
    ~BarController();
    BarController(const BarController&) = delete;
    BarController& operator=(const BarController&) = delete;

    void Lerp(float damage, std::function<void(float)> call);
    void SetBar(float value);
    // Empties the target and shows value; fills still on their way stop.
    void ResetPrpperties(float value);

    float Health() const { return _health; }
    void Health(float v) { _health = v; }
    float ShownFill() const { return _uiHelath; }

private:
    float _health = 0.0f;
    float _uiHelath = 0.0f;
    Ref<eng::Image> _bar;
    std::function<void(float)> Call;
    Ref<Component> owner_;
    std::vector<eng::Tween> tweens_;  // running tweens call back into this object
};

}  // namespace game
