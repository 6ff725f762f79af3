/*
 * Each call offsets from the pose stored by the one before, so one placer and one _first flag must
 * serve the whole row in order.
 */
#include "store/ShopItemPlacer.h"

#include "platform/ui/Canvas.h"

namespace game {

void ShopItemPlacer::SetPosisiton(GameObject& g, float _distanceBetweenButtons, const eng::Canvas* canvas,
                                  const Transform& _firstPos, bool& _first) {
    Transform& t = g.transform();
    if (!_first) {
        t.setPosition(_firstPos.position());
        _first = true;
    } else {
        // At scale 1.5, a distance of 100 moves the row 150 along x.
        const float scale = canvas ? canvas->scaleFactor() : 1.0f;
        t.setPosition(
            Vec3(_previousPose.x + scale * _distanceBetweenButtons, _previousPose.y, _previousPose.z));
    }
    _previousPose = t.position();
}

}  // namespace game
