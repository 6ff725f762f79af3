#pragma once
// A camera zone: when the player walks in, the camera switches. A zone either toggles between
// the two cameras (the design's zones) or always shows one of them, whatever showed before: the
// corridor's first zone shows the camera aimed at the next gate, its last zone the follow camera,
// however often the player steps in and out. Such a zone gives the other camera back when the
// player leaves it through its back (the side its -z axis faces), as someone stepping back out of
// the corridor does.
#include "core/GameObjects.h"

namespace game {

class TriggerArea : public Component {
public:
    enum class Shows { Toggle, ZoneCamera, FollowCamera };

    int _id = 0;
    Shows _shows = Shows::Toggle;

    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerExit(eng::Collider& other) override;

private:
    void show(bool zoneCamera);
};

}  // namespace game
