#include "tutorial/IndicatorPointer.h"

#include <glm/trigonometric.hpp>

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
    IndicatorPointerHelper::GetArrowIndicatorPositionAndAngle(s, angle, screenCenter, screenBounds);
    transform().setEulerAngles(Vec3(0.0f, 0.0f, glm::degrees(angle)));
    transform().setPosition(s);
}

}  // namespace game
