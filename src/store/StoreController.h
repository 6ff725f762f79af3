#pragma once
// The upgrade store. For now its purchase channels, made when the store is created, and the
// hand-off to the hammer; prices, rows and buying come with the store itself.
#include <array>

#include "core/GameObjects.h"
#include "core/PrefKeys.h"
#include "platform/storage/Prefs.h"

namespace game {

class StoreController : public Component {
public:
    // One channel per upgrade slot: 0 hammer size, 1 hammer damage, 2 carrying capacity.
    static inline std::array<Channel<>, 3> OnBuyItem;

    void awake() override;

    // Stand-in until the store lands: a sold bottle's coins go to the saved balance.
    void SaveMoney(int Amount) {
        eng::Prefs::setInt(PrefKeys::COIN, eng::Prefs::getInt(PrefKeys::COIN) + Amount);
    }
};

}  // namespace game
