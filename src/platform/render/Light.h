#pragma once
// Light: the scene's directional light (sun). It shines along its Transform's forward.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace eng {

class Light : public Component {
public:
    Light();
    ~Light() override;

    const Vec3& color() const { return color_; }
    void setColor(const Vec3& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i < 0.0f ? 0.0f : i; }
    // World direction the light travels in.
    Vec3 direction() const;

    // The first enabled light on an active object, or none.
    static Light* main();

private:
    Vec3 color_{1.0f, 0.96f, 0.9f};
    float intensity_ = 1.0f;
};

}  // namespace eng
