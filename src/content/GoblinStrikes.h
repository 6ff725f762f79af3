#pragma once
// Goblins strike back: every goblin in the player's close area plays its attack clip, whose
// strike calls the goblin's AttackPhase (which hurts the player when the goblin is within its
// reach); a goblin that leaves the close area, or falls, stops. Only the few goblins near the
// player are touched, never the whole field.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace eng {
class GameObject;
}

namespace game {
class EnemyDistanceController;
}

namespace content {

class GoblinStrikes : public eng::Component {
public:
    eng::Ref<game::EnemyDistanceController> closeArea;

    void start() override;
    void update() override;

private:
    static void setAttacking(eng::GameObject& goblin, bool on);
    std::vector<eng::Ref<eng::GameObject>> attacking_;
    bool ready_ = false;
};

}  // namespace content
