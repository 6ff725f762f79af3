#pragma once
// The player's trigger: turns contacts with tagged areas and items into channels. The channels
// exist already; the contact handling comes with the player.
#include "core/GameObjects.h"

namespace game {

class TriggerPlayer : public Component {
public:
    static inline Channel<bool> OnZoneTriggered;
    static inline Channel<> OnCoinTriggered;
    static inline Channel<> OnPotionTriggered;
    static inline Channel<> OnShopAreaTriggered;
    static inline Channel<> OnSellAreaTriggered;
    static inline Channel<> OnJuiceAreaTriggeerd;
    static inline Channel<> OnExitShopArea;
    static inline Channel<GameObject*> OnCollected;
    static inline Channel<GameObject*> OnExchangeAreaTriggered;
    static inline Channel<GameObject*> OnResetTrigger;
};

}  // namespace game
