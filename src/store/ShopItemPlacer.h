#pragma once
// Lays the store's rows out side by side: the first where the scene marks it, each next one a
// fixed distance (in canvas units, scaled to the screen) to the right of the one before.
#include "core/GameObjects.h"

namespace eng {
class Canvas;
}

namespace game {

class ShopItemPlacer {
public:
    // Places row g. _firstPos is the marker of the first row; the canvas gives the scale.
    void SetPosisiton(GameObject& g, float _distanceBetweenButtons, const eng::Canvas* canvas,
                      const Transform& _firstPos, bool& _first);

private:
    Vec3 _previousPose{0.0f};
};

}  // namespace game
