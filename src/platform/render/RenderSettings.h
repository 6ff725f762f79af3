#pragma once
// Scene-wide look: hemisphere ambient (sky colour from above, ground colour from below), the
// light used when the scene has no Light, fog and the blob-shadow tint. Scenes set these when
// they build; reset() restores the defaults (a scene load does not, on purpose: the kept
// objects' look should not flicker).
#include "platform/base/Math.h"

namespace eng {

struct RenderSettingsData {
    Vec3 ambientSky{0.62f, 0.70f, 0.82f};
    Vec3 ambientGround{0.36f, 0.32f, 0.28f};
    float ambientIntensity = 1.0f;
    // Used when no Light component is live.
    Vec3 fallbackLightDirection{0.35f, -0.8f, 0.45f};
    Vec3 fallbackLightColor{1.0f, 0.96f, 0.9f};
    float fallbackLightIntensity = 1.0f;
    bool fog = false;
    Vec4 fogColor{0.75f, 0.82f, 0.9f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 120.0f;
    Vec4 blobShadowColor{0.0f, 0.0f, 0.0f, 0.35f};
};

class RenderSettings {
public:
    static RenderSettingsData& get();
    static void reset();
};

}  // namespace eng
