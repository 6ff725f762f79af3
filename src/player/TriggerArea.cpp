/*
 * Asks the camera controller to switch with this zone's id when the player enters; leaving does
 * nothing here.
 */
#include "player/TriggerArea.h"

#include "core/GameFlowService.h"
#include "platform/physics/Collider.h"
#include "presentation/CameraController.h"

namespace game {

void TriggerArea::onTriggerEnter(eng::Collider& other) {
    if (other.gameObject().compareTag("Player"))
        GameFlowService::Instance->CameraController->switchCamera(_id);
}

}  // namespace game
