#pragma once
// Keeps the latest movement direction for the player's states.
#include "core/GameObjects.h"

namespace game {

class JoyStickReader : public Component {
public:
    const Vec3& Dir() const { return _dir; }
    void start() override;
    void GetDirection(const Vec3& dir) { _dir = dir; }

private:
    Vec3 _dir{0.0f};
};

}  // namespace game
