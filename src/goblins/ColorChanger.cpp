#include "goblins/ColorChanger.h"

#include "goblins/EnemyStateMachine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace game {

void ColorChanger::start() {
    if (auto* esm = getComponent<EnemyStateMachine>()) _maxHealth = esm->Health();
    _currentValue = 1.0f;
}

void ColorChanger::Lerp(float newValue) {
    // Quick hits overlap: a running fade is not stopped, each writes its own values to its end.
    eng::Tweens::value(_currentValue, newValue, 0.5f, [this](float v) { SetColor(v); }).setOwner(*this);
}

void ColorChanger::SetColor(float value) {
    _currentValue = value;
    auto* r = getComponent<eng::MeshRenderer>();
    if (!r) return;
    r->getPropertyBlock(block);
    block.setColor("_Color", _gradient.evaluate(value));
    r->setPropertyBlock(block);
}

}  // namespace game
