#pragma once
// Flings a goblin body when it appears and stops it when it touches the ground.
#include "core/GameObjects.h"

namespace eng {
class Rigidbody;
class Collider;
}  // namespace eng

namespace game {

class Throw : public Component {
public:
    Ref<eng::Rigidbody> _rb;
    Ref<eng::Collider> _boxCollider;

    void start() override;
    void onEnable() override;
    void onTriggerEnter(eng::Collider& other) override;
    void StopPhysic();
};

}  // namespace game
