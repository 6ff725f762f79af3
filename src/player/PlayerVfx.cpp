#include "player/PlayerVfx.h"

#include "store/StoreController.h"

namespace game {

void PlayerVfx::start() {
    for (auto& ch : StoreController::OnBuyItem)
        ch.join(this, "PlayParticle", [this] { PlayParticle(); });
}

}  // namespace game
