#pragma once
// The player's trigger: turns contacts with tagged areas and items into channels, so the stack,
// the juice maker, the store, the tutorial and the level progress react without knowing the player.
#include "core/GameChannels.h"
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
    static inline Channel<GameObject*>& OnResetTrigger = channels::OnResetTrigger;
    // In or out of a station the stack delivers at (the scene hands it to the stack).
    static inline Channel<bool> OnInAreaChanged;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;
};

}  // namespace game
