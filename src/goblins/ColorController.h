#pragma once
// Gives a goblin its level colour and keys its damage fade from that colour to green.
#include <vector>

#include "core/GameObjects.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace game {

class ColorChanger;

class ColorController : public Component {
public:
    Ref<game::ColorChanger> _colorChanger;
    std::vector<Vec4> _color;
    eng::MaterialPropertyBlock block;

    void SetColor(int lvl);
};

class EnemyColorController : public Component {};

}  // namespace game
