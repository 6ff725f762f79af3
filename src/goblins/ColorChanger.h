#pragma once
// Fades a goblin's colour from its level colour toward green as it loses health.
#include "core/GameObjects.h"
#include "platform/render/Gradient.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace game {

class ColorChanger : public Component {
public:
    eng::Gradient _gradient;
    float _maxHealth = 1.0f;
    float _currentValue = 1.0f;
    eng::MaterialPropertyBlock block;

    eng::Gradient& Gradient() { return _gradient; }
    void Gradient(const eng::Gradient& g) { _gradient = g; }

    void start() override;
    void SetNewColor(float currentHealth) { Lerp(currentHealth / _maxHealth); }
    void Lerp(float newValue);
    void SetColor(float value);
};

}  // namespace game
