/*
 * Keeps a registry of constructed shots and moves a shot's Transform toward its targets. Enabling
 * stamps the activation order and clears stateValid_, so the next advance() snaps; later steps
 * close part of the gap on each axis.
 */
#include "platform/render/VirtualCamera.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"

namespace eng {
namespace {
std::vector<VirtualCamera*>& registry() {
    static std::vector<VirtualCamera*> list;
    return list;
}
std::uint64_t g_activationCounter = 0;

// Fraction of the remaining gap closed in dt, such that after `seconds` 99 % is closed.
float dampFraction(float seconds, float dt) {
    if (seconds <= 0.0f) return 1.0f;
    if (dt <= 0.0f) return 0.0f;
    constexpr float kLogResidual = -4.605170186f;  // ln(0.01)
    // With seconds = 1 and dt = 0.5 this gives 0.9; two such steps leave 0.1 * 0.1 = 1 % of the
    // gap, the same as one step of 1 s.
    return 1.0f - std::exp(kLogResidual * dt / seconds);
}
}  // namespace

VirtualCamera::VirtualCamera() {
    registry().push_back(this);
}

VirtualCamera::~VirtualCamera() {
    std::erase(registry(), this);
}

const std::vector<VirtualCamera*>& VirtualCamera::all() {
    return registry();
}

void VirtualCamera::setDamping(const Vec3& d) {
    if (d.x < 0.0f || d.y < 0.0f || d.z < 0.0f) {
        Log::warn("VirtualCamera on '{}': negative damping treated as 0", name());
    }
    damping_ = glm::max(d, Vec3(0.0f));
}

void VirtualCamera::onEnable() {
    activation_ = ++g_activationCounter;
    stateValid_ = false;
}

void VirtualCamera::advance(float dt) {
    Transform& t = transform();
    Vec3 pos = t.position();
    if (Transform* f = follow_.get()) {
        Vec3 desired = f->position() + offset_;
        if (!stateValid_) {
            pos = desired;
        } else {
            for (int i = 0; i < 3; ++i)
                pos[i] += (desired[i] - pos[i]) * dampFraction(damping_[i], dt);
        }
        t.setPosition(pos);
    }
    if (Transform* l = lookAt_.get()) {
        Vec3 dir = l->position() - pos;
        // A target at the camera's own position gives no direction to face, so the rotation is
        // kept.
        if (glm::length(dir) > 1e-5f) t.setRotation(math::lookRotation(dir));
    }
    // Set even without a follow target: one assigned later is approached with damping unless
    // invalidate() comes first.
    stateValid_ = true;
}

}  // namespace eng
