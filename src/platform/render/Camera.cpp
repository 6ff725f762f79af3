/*
 * Keeps two lists of cameras, all live ones and the enabled ones, and converts points between
 * world, viewport and screen space. The conversions share one pinhole model: the tangent of half
 * the effective vertical field of view scales y, and the aspect ratio additionally scales x. The
 * projection matrix uses the same field of view and aspect, so a change to either must reach both
 * for picking to match the picture. Static initialisation also gives the animator system a
 * function that reads the main camera's view.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorSystem.h"
#include "platform/base/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace eng {
namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other source files.
std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}

// The main camera's view, for the animators that slow down away from it.
bool mainCameraView(AnimationView& view) {
    const Camera* c = Camera::main();
    if (!c) return false;
    view.planes = math::frustumPlanes(c->viewProjectionMatrix());
    view.eye = c->transform().position();
    return true;
}
// The comma expression exists for its side effect: the view source is registered while this
// constant is initialised, with no explicit call elsewhere.
[[maybe_unused]] const bool kViewSourceSet = (AnimatorSystem::setViewSource(&mainCameraView), true);
}  // namespace

Camera::Camera() {
    registryIndex_ = registry().size();
    registry().push_back(this);
    listWhileEnabled(enabledCameras());
}

ComponentList& Camera::enabledCameras() {
    static ComponentList list;
    return list;
}

Camera::~Camera() {
    // Kept in creation order: "the first camera" must mean the first one made.
    auto& list = registry();
    std::erase(list, this);
    // Erasing shifts later cameras down, so indices are rewritten: after the first of three goes,
    // the others become 0 and 1.
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->registryIndex_ = i;
}

const std::vector<Camera*>& Camera::all() {
    return registry();
}

Camera* Camera::main() {
    ComponentList& list = enabledCameras();
    auto usable = [](const Component& c) { return c.isActiveAndEnabled(); };
    Component* tagged =
        list.findFirst([&](const Component& c) { return usable(c) && c.compareTag("MainCamera"); });
    // The cast relies on the list holding nothing but Camera components.
    return static_cast<Camera*>(tagged ? tagged : list.findFirst(usable));
}

void Camera::setFieldOfView(float degrees) {
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(degrees > 0.01f && degrees < 179.0f)) {
        Log::warn("Camera on '{}': field of view {} is outside (0, 179) degrees; kept {}", name(), degrees,
                  fov_);
        return;
    }
    fov_ = degrees;
}

void Camera::setClipPlanes(float nearClip, float farClip) {
    // Also rejects NaN. Keeping near above zero matters to the projection and to screenPointToRay,
    // which needs a point away from the camera.
    if (!(nearClip > 0.0f && farClip > nearClip)) {
        Log::warn("Camera on '{}': clip planes {}..{} need 0 < near < far; kept {}..{}", name(), nearClip,
                  farClip, near_, far_);
        return;
    }
    near_ = nearClip;
    far_ = farClip;
}

Vec2 Camera::pixelSize() const {
    return Screen::size();
}

float Camera::aspect() const {
    Vec2 s = pixelSize();
    return s.x / s.y;
}

// Widens the vertical angle by minAspect / aspect in tangent space. With 90 degrees set, minAspect
// 1 and aspect 0.5, the half-angle tangent goes from 1 to 2, giving about 126.9 degrees; sideways
// it is 2 * 0.5 = 1, as at aspect 1. The 170 degree cap wins on extremely narrow screens, where
// the side-to-side view then shrinks.
float Camera::effectiveFieldOfView() const {
    const float a = aspect();
    if (!(minAspect_ > 0.0f) || !(a > 0.0f) || a >= minAspect_) return fov_;
    const float tanHalf = std::tan(fov_ * 0.5f * math::kDeg2Rad) * minAspect_ / a;
    return std::min(2.0f * std::atan(tanHalf) * math::kRad2Deg, 170.0f);
}

Mat4 Camera::worldToCameraMatrix() const {
    // Rigid part of the Transform only: a scaled camera object must not scale the view.
    const Transform& t = transform();
    Mat4 camToWorld = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return glm::inverse(camToWorld);
}

Mat4 Camera::viewMatrix() const {
    return glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * worldToCameraMatrix();
}

Mat4 Camera::projectionMatrix() const {
    return glm::perspective(effectiveFieldOfView() * math::kDeg2Rad, aspect(), near_, far_);
}

// At 90 degrees and aspect 2, a point at (4, 0, 4) in camera space gives ndcX = 4 / (4 * 1 * 2) =
// 0.5, so the result is (0.75, 0.5, 4). The depth returned is the real one, not the nudged z.
Vec3 Camera::worldToViewportPoint(const Vec3& world) const {
    Vec3 p = Vec3(worldToCameraMatrix() * Vec4(world, 1.0f));
    float depth = p.z;
    // Exactly on the camera plane the projection is undefined; nudge it so callers get a huge
    // but finite value instead of a NaN.
    float z = std::fabs(depth) < 1e-6f ? (depth < 0.0f ? -1e-6f : 1e-6f) : depth;
    float tanHalf = std::tan(effectiveFieldOfView() * 0.5f * math::kDeg2Rad);
    float ndcX = p.x / (z * tanHalf * aspect());
    float ndcY = p.y / (z * tanHalf);
    return Vec3(ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, depth);
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const {
    Vec3 v = worldToViewportPoint(world);
    Vec2 s = pixelSize();
    return Vec3(v.x * s.x, v.y * s.y, v.z);
}

// Undoes worldToScreenPoint: on a 200 by 100 screen at 90 degrees, (150, 50, 4) has ndcX 0.5 and
// becomes (4, 0, 4) in camera space. A depth of 0 gives the camera position for every pixel.
Vec3 Camera::screenToWorldPoint(const Vec3& screen) const {
    Vec2 s = pixelSize();
    float tanHalf = std::tan(effectiveFieldOfView() * 0.5f * math::kDeg2Rad);
    float ndcX = screen.x / s.x * 2.0f - 1.0f;
    float ndcY = screen.y / s.y * 2.0f - 1.0f;
    Vec3 local(ndcX * tanHalf * aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(const Vec2& screen) const {
    Vec3 onNear = screenToWorldPoint(Vec3(screen, near_));
    Vec3 dir = onNear - transform().position();
    float len = glm::length(dir);
    // The offset is at least near_ long, so the forward fallback only matters for a tiny near
    // clip.
    return Ray{onNear, len > 1e-9f ? dir / len : transform().forward()};
}

}  // namespace eng
