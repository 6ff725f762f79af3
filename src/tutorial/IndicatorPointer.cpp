#include "tutorial/IndicatorPointer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "tutorial/IndicatorPointerHelper.h"

namespace game {

void IndicatorPointer::awake() {
    mainCamera = eng::Camera::main();
    // The screen is measured once; a later resize is not followed.
    const Vec2 s = eng::Screen::size();
    screenCenter = Vec3(0.5f * s.x, 0.5f * s.y, 0.0f);
    screenBounds = Vec3(0.5f * s.x * 0.9f, 0.5f * s.y * 0.9f, 0.0f);
}

void IndicatorPointer::DrawIndicator() {
    Transform* t = target.get();
    eng::Camera* camera = mainCamera.get();
    if (!camera) camera = eng::Camera::main();
    eng::RectTransform* arrow = pointerRectTransform.get();
    if (!t || !camera) {  // nothing to point at yet
        if (arrow) arrow->gameObject().setActive(false);
        return;
    }
    Vec3 s = IndicatorPointerHelper::GetScreenPosition(*camera, t->position());
    const bool visible = IndicatorPointerHelper::IsTargetVisible(s);
    if (arrow) arrow->gameObject().setActive(!visible);
    if (visible) OnReachedTarget.raise();
    float angle = 0.0f;
    Vec2 low, high;
    ArrowBox(low, high);
    IndicatorPointerHelper::GetArrowIndicatorPositionAndAngle(s, angle, screenCenter, low, high);
    transform().setEulerAngles(Vec3(0.0f, 0.0f, glm::degrees(angle)));
    transform().setPosition(s);
}

void IndicatorPointer::ArrowBox(Vec2& low, Vec2& high) const {
    low = -Vec2(screenBounds);
    high = Vec2(screenBounds);
    float r = 0.0f;
    if (const eng::RectTransform* arrow = pointerRectTransform.get()) {
        // Half the arrow's longer side: the picture lies within the circle its square holds,
        // whichever way it is turned.
        Vec2 c[4];
        arrow->screenCorners(c);
        r = 0.5f * std::max(glm::length(c[1] - c[0]), glm::length(c[3] - c[0]));
    }
    low += r;
    high -= r;
    const eng::RectTransform* band = _hudBand.get();
    if (band && band->gameObject().activeInHierarchy())
        high.y = std::min(high.y, band->screenRect().y - screenCenter.y - r);
    // Never past the centre, where the line starts (a screen too small for the arrow).
    low = glm::min(low, Vec2(0.0f));
    high = glm::max(high, Vec2(0.0f));
}

}  // namespace game
