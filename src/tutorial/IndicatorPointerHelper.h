#pragma once
// The screen arithmetic of the tutorial's off-screen arrow.
#include "core/GameObjects.h"

namespace eng {
class Camera;
}

namespace game {

class IndicatorPointerHelper {
public:
    // The camera's projection of a world point: x, y in pixels from the bottom left, z the depth
    // in front of the camera (negative behind it).
    static Vec3 GetScreenPosition(const eng::Camera& mainCamera, const Vec3& targetPosition);
    // On screen: in front of the camera and strictly inside the screen's width and height.
    static bool IsTargetVisible(const Vec3& screenPosition);
    static bool IsTargetVisible(const Vec3& screenPosition, Vec2 screenSize);
    // Moves screenPosition to where the arrow sits on the rectangle of half-sizes screenBounds
    // around screenCentre, and gives the arrow's angle in radians (from +x, counter-clockwise).
    static void GetArrowIndicatorPositionAndAngle(Vec3& screenPosition, float& angle,
                                                  const Vec3& screenCentre, const Vec3& screenBounds);
    // The same on a box that need not be centred: from screenCentre + low to screenCentre + high
    // (low below 0, high above 0 on both axes), for an arrow that keeps clear of the screen's
    // edges and the HUD. The line still starts at screenCentre.
    static void GetArrowIndicatorPositionAndAngle(Vec3& screenPosition, float& angle,
                                                  const Vec3& screenCentre, Vec2 low, Vec2 high);
};

}  // namespace game
