/*
 * Joins each purchase channel, so a purchase on any plays the particles.
 */
#include "player/PlayerVfx.h"

#include "core/GameChannels.h"

namespace game {

void PlayerVfx::start() {
    for (auto& ch : channels::OnBuyItem)
        ch.join(this, "PlayParticle", [this] { PlayParticle(); });
}

}  // namespace game
