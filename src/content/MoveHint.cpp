/*
 * Shows a swinging hand once the round has started and switches itself off for good at the
 * player's first joystick move.
 */
#include "content/MoveHint.h"

#include <cmath>

#include "core/GameEvents.h"
#include "core/GameFlowService.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerStateMachine.h"

namespace content {

void MoveHint::update() {
    game::GameFlowService* flow = game::GameFlowService::Instance.get();
    game::GameEvents* events = flow ? flow->gameEvents.get() : nullptr;
    game::PlayerStateMachine* player = flow ? flow->PlayerStateMachine.get() : nullptr;
    eng::GameObject* shown = hint.get();
    // The services may not be there yet; the check simply runs again next frame.
    if (!shown || !events || !player) return;
    if (!events->RoundStarted()) return;
    if (player->JoystickOffCentre()) {  // the first move: the hint has done its job
        shown->setActive(false);
        // Disabling the component as well stops update, which would otherwise show the hint again
        // once the stick is centred.
        setEnabled(false);
        return;
    }
    if (!shown->activeSelf()) shown->setActive(true);
    time_ += eng::Time::deltaTime();
    if (eng::RectTransform* h = hand.get()) {
        // One full swing takes `period` seconds, which must not be zero: a quarter of the way
        // through, x equals `swing`.
        const float x = swing * std::sin(time_ * 6.2831853f / period);
        h->setAnchoredPosition(eng::Vec2(x, h->anchoredPosition().y));
    }
}

}  // namespace content
