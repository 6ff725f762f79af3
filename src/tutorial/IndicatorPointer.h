#pragma once
// The tutorial's arrow: while its target is off screen (or behind the camera) the arrow sits on a
// rectangle inset 10 % from the screen's edges, where the line from the centre towards the
// target leaves it, and points along that line; while the target is on screen it is hidden.
// The whole arrow stays inside that rectangle and below the HUD's top band, so it never covers
// the counters: its centre keeps half the arrow's size from the edges. The component's object is
// the arrow's centre (its pivot), so the arrow turns about its middle.
#include "core/GameObjects.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

namespace game {

class IndicatorPointer : public Component {
public:
    static inline Channel<> OnReachedTarget;

    Ref<Transform> target;
    Ref<eng::RectTransform> pointerRectTransform;
    // The HUD's top band; while it shows, the arrow stays below it.
    Ref<eng::RectTransform> _hudBand;
    Ref<eng::Camera> mainCamera;
    Vec3 screenCenter{0.0f};
    Vec3 screenBounds{0.0f};

    void awake() override;
    void update() override { DrawIndicator(); }
    void DrawIndicator();

private:
    // The box the arrow's centre stays in, relative to the screen's centre.
    void ArrowBox(Vec2& low, Vec2& high) const;
};

}  // namespace game
