/*
 * Grows the hammer's pivot by a fixed step and later puts it back, moving the kill cone to the
 * character and back to the pivot meanwhile.
 */
#include "player/BigerScaleOfCone.h"

#include "core/Links.h"
#include "player/HammerController.h"

namespace game {

void BigerScaleOfCone::start() {
    if (!Links::check(*this,
                      {{"_hammer", bool(_hammer)}, {"_hammer.PivotPoint", _hammer && _hammer->PivotPoint()}}))
        return;
    _startScale = _hammer->PivotPoint()->localScale();
}

void BigerScaleOfCone::BiggingScale() {
    // Without this guard repeated calls would add up: 1.0, 1.05, 1.1.
    if (_big) return;
    _big = true;
    HammerController& h = _hammer.require();
    // The cone leaves the pivot before the pivot grows; as its child it would be scaled too.
    if (h.ConKillArea() && h.Character()) h.ConKillArea()->setParent(h.Character(), true);
    if (Transform* pivot = h.PivotPoint()) pivot->setLocalScale(pivot->localScale() + Vec3(0.05f));
}

void BigerScaleOfCone::ResetScale() {
    _big = false;
    HammerController& h = _hammer.require();
    // Back to the scale set by the last hammer upgrade, so one bought meanwhile is kept.
    if (Transform* pivot = h.PivotPoint()) pivot->setLocalScale(h.CrrentPivotScale());
    if (h.ConKillArea() && h.PivotPoint()) h.ConKillArea()->setParent(h.PivotPoint(), true);
}

}  // namespace game
