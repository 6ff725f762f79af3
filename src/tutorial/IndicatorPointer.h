#pragma once
// The tutorial's arrow: while its target is off screen (or behind the camera) the arrow sits on a
// rectangle inset 10 % from the screen's edges, where the line from the centre towards the
// target leaves it, and points along that line; while the target is on screen it is hidden.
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
    Ref<eng::Camera> mainCamera;
    Vec3 screenCenter{0.0f};
    Vec3 screenBounds{0.0f};

    void awake() override;
    void update() override { DrawIndicator(); }
    void DrawIndicator();
};

}  // namespace game
