/*
 * Subscribes to the player input's direction channel, found through PlayerService, so that Dir()
 * gives the last direction raised.
 */
#include "player/JoyStickReader.h"

#include "core/Links.h"
#include "core/Services.h"
#include "player/PlayerInput.h"

namespace game {

void JoyStickReader::start() {
    PlayerService* players = PlayerService::Instance.get();
    if (!Links::check(*this, {{"PlayerService", players != nullptr},
                              {"PlayerService.playerInput", players && players->playerInput}}))
        return;
    players->playerInput->OnPlayerInput.join(this, "GetDirection", [this](Vec3 d) { GetDirection(d); });
}

}  // namespace game
