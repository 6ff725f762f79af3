#pragma once
// Light: the scene's directional light (sun). It shines along its Transform's forward.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"

namespace eng {

class Light : public Component {
public:
    Light();

    const Vec3& color() const { return color_; }
    void setColor(const Vec3& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
    // World direction the light travels in.
    Vec3 direction() const;

    // The first enabled light on an active object, or none.
    static Light* main();
    // The lights that are active and enabled, in creation order.
    static ComponentList& enabledLights();

private:
    Vec3 color_{1.0f, 0.96f, 0.9f};
    float intensity_ = 1.0f;
};

}  // namespace eng
