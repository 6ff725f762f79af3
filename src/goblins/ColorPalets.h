#pragma once
// The scene's palette: the colour of level n is entry n - 1. Levels outside the palette (level 0
// from health below 2, or above its size) get kOutOfRangeColor, a neutral grey that reads as
// "no level" and never looks like the green of damage.
#include <vector>

#include "core/GameObjects.h"

namespace game {

class ColorPalets : public Component {
public:
    static constexpr Vec4 kOutOfRangeColor{0.55f, 0.55f, 0.55f, 1.0f};

    std::vector<Vec4> _colors;

    const std::vector<Vec4>& Colors() const { return _colors; }
    // The colour of a level; out of range gives kOutOfRangeColor (logged once per level).
    Vec4 ColorOfLevel(int level) const;

    // The palette of the scene, or an empty palette when none is registered.
    static Vec4 LevelColor(int level);
};

}  // namespace game
