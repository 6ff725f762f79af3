#pragma once
// The upgrade store. For now its purchase channels, made when the store is created, and the
// hand-off to the hammer; prices, rows and buying come with the store itself.
// The rows' MaxUpgrade go to ValidatedPrefs::SetMaxUpgrade before the hand-off (the hammer
// reads the counts clamped to them), and coins and counts are read through SaveData.
#include <array>

#include "core/GameObjects.h"

namespace game {

class StoreController : public Component {
public:
    // One channel per upgrade slot: 0 hammer size, 1 hammer damage, 2 carrying capacity.
    static inline std::array<Channel<>, 3> OnBuyItem;

    void awake() override;
};

}  // namespace game
