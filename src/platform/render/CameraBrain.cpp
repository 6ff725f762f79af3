/*
 * Each late update advances the enabled virtual cameras, picks one, and copies its pose to this
 * object, directly or through a timed blend. Advancing comes before choosing, so the chosen shot's
 * pose is already current when it is read.
 */
#include "platform/render/CameraBrain.h"

#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace eng {

VirtualCamera* CameraBrain::chooseLive() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : VirtualCamera::all()) {
        if (!v->isActiveAndEnabled()) continue;
        if (!best || v->priority() > best->priority() ||
            (v->priority() == best->priority() && v->activationOrder() > best->activationOrder()))
            best = v;
    }
    return best;
}

void CameraBrain::lateUpdate() {
    drive(Time::deltaTime());
}

void CameraBrain::drive(float dt) {
    for (VirtualCamera* v : VirtualCamera::all())
        if (v->isActiveAndEnabled()) v->advance(dt);

    Camera* cam = getComponent<Camera>();
    Transform& self = transform();
    VirtualCamera* next = chooseLive();
    if (next != live_.get()) {
        if (live_ && blendTime_ > 0.0f) {
            // Starts from where the camera stands now, not from the old shot, so a change in
            // mid-blend causes no jump.
            blendFromPos_ = self.position();
            blendFromRot_ = self.rotation();
            blendFromFov_ = cam ? cam->fieldOfView() : 60.0f;
            blendLeft_ = blendTime_;
        } else {
            blendLeft_ = 0.0f;
        }
        live_ = next;
    }
    // With no candidate the camera keeps its last pose; live_ is now empty, so the next shot cuts
    // in.
    if (!next) return;

    Transform& shot = next->transform();
    Vec3 pos = shot.position();
    Quat rot = shot.rotation();
    float fov = next->fieldOfView() > 0.0f ? next->fieldOfView() : (cam ? cam->fieldOfView() : 60.0f);
    if (blendLeft_ > 0.0f) {
        blendLeft_ -= dt;
        float t = blendLeft_ > 0.0f ? 1.0f - blendLeft_ / blendTime_ : 1.0f;
        // With blendTime_ 2 and a first step of 0.5, t is 0.25 and eases to about 0.156.
        t = t * t * (3.0f - 2.0f * t);  // ease in and out
        pos = glm::mix(blendFromPos_, pos, t);
        rot = glm::slerp(blendFromRot_, rot, t);
        fov = glm::mix(blendFromFov_, fov, t);
        if (blendLeft_ < 0.0f) blendLeft_ = 0.0f;
    }
    self.setPosition(pos);
    self.setRotation(rot);
    if (cam && next->fieldOfView() > 0.0f) cam->setFieldOfView(fov);
}

}  // namespace eng
