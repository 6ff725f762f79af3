#include "player/JoyStickReader.h"

#include "core/Services.h"
#include "player/PlayerInput.h"

namespace game {

void JoyStickReader::start() {
    PlayerService::Instance->playerInput->OnPlayerInput.join(this, "GetDirection",
                                                             [this](Vec3 d) { GetDirection(d); });
}

}  // namespace game
