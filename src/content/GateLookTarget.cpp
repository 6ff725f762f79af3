/*
 * Registers a look target with the scene's camera controller as the object awakes, and gives the
 * area's corridor zones the index it landed on.
 */
#include "content/GateLookTarget.h"

#include "core/GameFlowService.h"
#include "presentation/CameraController.h"
#include "presentation/TriggerArea.h"

namespace content {

void GateLookTarget::awake() {
    auto* flow = game::GameFlowService::Instance.get();
    game::CameraController* camera = flow ? flow->CameraController.get() : nullptr;
    if (!camera || !target) {
        eng::Log::warn("GateLookTarget on '{}': no camera controller or target; the zones keep number 0",
                       name());
        return;
    }
    // Taken before the append, so it is the new entry's index: with three targets listed, this one
    // becomes number 3.
    const int id = static_cast<int>(camera->_lookTarget.size());
    camera->_lookTarget.emplace_back(target);
    for (game::TriggerArea* zone : {corridorStart.get(), corridorEnd.get()})
        if (zone) zone->_id = id;
}

}  // namespace content
