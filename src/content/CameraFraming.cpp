#include "content/CameraFraming.h"

#include <algorithm>
#include <cmath>

#include "carry/StackController.h"
#include "core/Links.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace content {
using eng::Vec3;

void CameraFraming::start() {
    ready_ = game::Links::check(*this, {{"follow", bool(follow)}, {"hammerHead", bool(hammerHead)}});
}

float CameraFraming::hammerWidth() const {
    const eng::Transform* head = hammerHead.get();
    if (!head) return 0.0f;
    // Across the head's own x, whichever way the character faces.
    return headWidth * glm::length(Vec3(head->localToWorldMatrix()[0]));
}

float CameraFraming::stackTop() const {
    const game::StackController* s = stack.get();
    const eng::VirtualCamera* cam = follow.get();
    const eng::Transform* player = cam ? cam->follow() : nullptr;
    if (!s || !player) return 0.0f;
    float top = 0.0f;
    for (const auto& item : s->CollectedObjs())
        if (const eng::GameObject* go = item.get()) top = std::max(top, go->transform().position().y);
    return top > 0.0f ? top - player->position().y + 0.5f : 0.0f;
}

float CameraFraming::neededPullBack(float width, float top, float tanH, float tanV) const {
    const float distance = glm::length(baseOffset);
    if (!(distance > 0.0f) || !(tanH > 0.0f) || !(tanV > 0.0f)) return 1.0f;
    float need = 1.0f;
    // The head is about as far from the camera as the player: its share of the width shrinks
    // with the distance.
    if (width > 0.0f && hammerShare > 0.0f)
        need = std::max(need, width / (hammerShare * 2.0f * distance * tanH));
    if (top > 0.0f && stackTopShare > 0.0f) {
        // The camera looks at the player's feet along -offset; a point `top` above them sits
        // up = top * cos(pitch) off the view axis and top * sin(pitch) nearer, pitch being the
        // angle of the offset above the ground.
        const float pitch = std::asin(std::clamp(baseOffset.y / distance, -1.0f, 1.0f));
        const float up = top * std::cos(pitch), nearer = top * std::sin(pitch);
        // up / ((k * distance - nearer) * tanV) <= share
        const float k = (up / (stackTopShare * tanV) + nearer) / distance;
        need = std::max(need, k);
    }
    return std::min(need, maxPullBack);
}

void CameraFraming::lateUpdate() {
    if (!ready_) return;
    eng::VirtualCamera* cam = follow.get();
    const eng::Camera* view = eng::Camera::main();
    if (!cam || !view) return;
    // The real camera's view (it may be narrower than the shot asks for on a tall screen).
    const float tanV = std::tan(view->effectiveFieldOfView() * 0.5f * eng::math::kDeg2Rad);
    const float target = neededPullBack(hammerWidth(), stackTop(), tanV * view->aspect(), tanV);
    const float dt = eng::Time::deltaTime();
    const float blend = easeTime > 0.0f ? 1.0f - std::exp(-dt * 4.6f / easeTime) : 1.0f;
    pullBack_ += (target - pullBack_) * blend;
    cam->setFollowOffset(baseOffset * pullBack_);
}

}  // namespace content
