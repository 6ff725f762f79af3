/*
 * Sets the shot camera's priority at the start, polls the round each frame, then disables both the
 * camera and itself.
 */
#include "content/StartShot.h"

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "core/Links.h"
#include "platform/render/VirtualCamera.h"

namespace content {

void StartShot::start() {
    if (!game::Links::check(*this, {{"shot", bool(shot)}})) return;
    shot->setPriority(livePriority);
}

void StartShot::update() {
    game::GameFlowService* flow = game::GameFlowService::Instance.get();
    game::GameEvents* events = flow ? flow->gameEvents.get() : nullptr;
    // Without an events object there is no round to wait for, so the shot ends at once.
    if (events && !events->RoundStarted()) return;
    if (eng::VirtualCamera* cam = shot.get()) cam->setEnabled(false);
    setEnabled(false);
}

}  // namespace content
