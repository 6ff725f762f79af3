/*
 * Maps the tag of whatever the player enters or leaves to a channel; other tags are ignored.
 */
#include "player/TriggerPlayer.h"

#include "platform/physics/Collider.h"

namespace game {
namespace {
void setInArea(bool value) {
    TriggerPlayer::OnInAreaChanged.raise(value);
}
}  // namespace

void TriggerPlayer::onTriggerEnter(eng::Collider& other) {
    GameObject* go = &other.gameObject();
    const std::string& tag = go->tag();
    if (tag == "DangerZone") {
        OnZoneTriggered.raise(true);
    } else if (tag == "SafeZone") {
        // Leaving a danger zone raises nothing; the false comes from entering a safe zone.
        OnZoneTriggered.raise(false);
    } else if (tag == "Collectible") {
        OnCollected.raise(go);
    } else if (tag == "Juice") {
        setInArea(true);
        OnJuiceAreaTriggeerd.raise();
    } else if (tag == "ShopArea") {
        OnShopAreaTriggered.raise();
    } else if (tag == "ExchangeArea" || tag == "SellArea") {
        // Both kinds of station share one channel, and the object passed along lets a listener
        // tell them apart. The in-area change goes out before it.
        setInArea(true);
        OnExchangeAreaTriggered.raise(go);
    } else if (tag == "ResetArea") {
        OnResetTrigger.raise(go);
    }
}

void TriggerPlayer::onTriggerExit(eng::Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == "ShopArea")
        OnExitShopArea.raise();
    else if (tag == "ExchangeArea" || tag == "SellArea" || tag == "Juice")
        setInArea(false);
}

}  // namespace game
