/*
 * Turns the player's entry and exit into calls on the scene's camera controller, passing the
 * zone's _id when it toggles or shows the zone camera. Other colliders are ignored by their tag.
 */
#include "presentation/TriggerArea.h"

#include <glm/geometric.hpp>

#include "core/GameFlowService.h"
#include "platform/physics/Collider.h"
#include "presentation/CameraController.h"

namespace game {

namespace {
// The scene's camera controller, if it has one (a zone in a scene without one does nothing).
CameraController* cameraController() {
    auto* flow = GameFlowService::Instance.get();
    return flow ? flow->CameraController.get() : nullptr;
}
}  // namespace

void TriggerArea::show(bool zoneCamera) {
    CameraController* cameras = cameraController();
    if (!cameras) return;
    if (zoneCamera)
        cameras->ShowZoneCamera(_id);
    else
        cameras->ShowFollowCamera();
}

void TriggerArea::onTriggerEnter(eng::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    if (_shows == Shows::Toggle) {
        if (CameraController* cameras = cameraController()) cameras->switchCamera(_id);
        return;
    }
    show(_shows == Shows::ZoneCamera);
}

void TriggerArea::onTriggerExit(eng::Collider& other) {
    if (_shows == Shows::Toggle || !other.gameObject().compareTag("Player")) return;
    // Only the side matters, not the distance: with forward (0, 0, 1), a player 2 units behind the
    // centre gives -2 and the other camera returns, while a dot of 0 or more leaves the view
    // alone.
    const Vec3 away = other.gameObject().transform().position() - transform().position();
    if (glm::dot(away, transform().forward()) < 0.0f) show(_shows != Shows::ZoneCamera);
}

}  // namespace game
