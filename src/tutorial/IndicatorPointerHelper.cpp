/*
 * Turns a world point into a screen position, tests whether that lies on screen, and moves an
 * off-screen one to the edge of a box around the centre.
 */
#include "tutorial/IndicatorPointerHelper.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace game {

Vec3 IndicatorPointerHelper::GetScreenPosition(const eng::Camera& mainCamera, const Vec3& targetPosition) {
    return mainCamera.worldToScreenPoint(targetPosition);
}

bool IndicatorPointerHelper::IsTargetVisible(const Vec3& screenPosition) {
    return IsTargetVisible(screenPosition, eng::Screen::size());
}

bool IndicatorPointerHelper::IsTargetVisible(const Vec3& s, Vec2 screen) {
    return s.z > 0.0f && s.x > 0.0f && s.x < screen.x && s.y > 0.0f && s.y < screen.y;
}

void IndicatorPointerHelper::GetArrowIndicatorPositionAndAngle(Vec3& p, float& angle, const Vec3& c,
                                                               const Vec3& b) {
    GetArrowIndicatorPositionAndAngle(p, angle, c, -Vec2(b), Vec2(b));
}

void IndicatorPointerHelper::GetArrowIndicatorPositionAndAngle(Vec3& p, float& angle, const Vec3& c, Vec2 low,
                                                               Vec2 high) {
    // The centre's z is 0 as IndicatorPointer sets it, so the subtraction leaves the depth's sign
    // intact for the test below.
    p -= c;
    // A point behind the camera projects mirrored through the centre; mirror it back.
    if (p.z < 0.0f) p = -p;
    angle = std::atan2(p.y, p.x);
    const float m = std::tan(angle);
    // Start on the side edge the target lies towards, then fall back to the top or bottom edge if
    // the line leaves there first. With an offset of (800, 600) and high = (400, 200), m is 0.75
    // and y is 300, above 200, so the result is about (267, 200).
    float x = p.x > 0.0f ? high.x : low.x;
    float y = m * x;
    if (y > high.y) {
        x = high.y / m;
        y = high.y;
    } else if (y < low.y) {
        x = low.y / m;
        y = low.y;
    }
    p = Vec3(x, y, 0.0f) + c;
}

}  // namespace game
