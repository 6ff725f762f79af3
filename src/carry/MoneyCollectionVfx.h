#pragma once
// Stand-in until the coin flight lands: the two members the stack and the area use.
#include "core/GameObjects.h"

namespace game {

class MoneyCollectionVfx : public Component {
public:
    Ref<Transform> worldTarget;
    Transform* WorldTarget() const { return worldTarget.get(); }
    void WorldTarget(Transform* t) { worldTarget = t; }
    void PlayCollectVfx() {}
};

}  // namespace game
