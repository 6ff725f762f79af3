#pragma once
// Camera: a perspective view from its object's Transform (looking along the Transform's
// forward, +z). Screen coordinates are pixels with the origin at the bottom-left corner; the
// screen size comes from the engine's backend (see Screen).
#include <cstddef>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Ray.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentList.h"

namespace eng {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // Vertical field of view in degrees, as set.
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float degrees);
    // The narrowest width / height the set field of view is meant for (0: any). On a narrower
    // screen (a tall phone) the vertical field opens up so the horizontal one stays what it is
    // at this aspect: what is in view from side to side stays in view.
    float minAspect() const { return minAspect_; }
    void setMinAspect(float widthOverHeight) { minAspect_ = widthOverHeight > 0.0f ? widthOverHeight : 0.0f; }
    // The vertical field of view the camera draws with, in degrees.
    float effectiveFieldOfView() const;
    float nearClip() const { return near_; }
    float farClip() const { return far_; }
    void setClipPlanes(float nearClip, float farClip);
    const Vec4& backgroundColor() const { return background_; }
    void setBackgroundColor(const Vec4& c) { background_ = c; }

    Vec2 pixelSize() const;
    float aspect() const;

    // World to the camera's own frame: +x right, +y up, +z along the view direction.
    Mat4 worldToCameraMatrix() const;
    // GL view and projection: the view mirrors z so the camera looks down −z as GL expects; the
    // projection maps to GL clip space (depth −1..1).
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    // (x pixels, y pixels, depth): depth is the distance along the view direction, positive in
    // front of the camera and negative behind it. A point behind the camera projects mirrored
    // through the screen centre, which callers that point at off-screen targets rely on.
    Vec3 worldToScreenPoint(const Vec3& world) const;
    // The same in viewport units (0..1 across the screen).
    Vec3 worldToViewportPoint(const Vec3& world) const;
    // The world point at screen (x, y) and the given depth (screen.z).
    Vec3 screenToWorldPoint(const Vec3& screen) const;
    // The ray from the camera through a screen pixel, starting on the near plane.
    Ray screenPointToRay(const Vec2& screen) const;

    // The enabled camera (on an active object) tagged "MainCamera", else the first enabled
    // camera, else none.
    static Camera* main();
    // Every live camera, in creation order; enabledCameras() only those active and enabled.
    static const std::vector<Camera*>& all();
    static ComponentList& enabledCameras();

private:
    float fov_ = 60.0f;
    float minAspect_ = 0.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Vec4 background_{0.53f, 0.74f, 0.92f, 1.0f};
    std::size_t registryIndex_ = 0;
};

}  // namespace eng
