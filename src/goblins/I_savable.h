#pragma once
// What the stack calls on every body it takes on board.
namespace eng {
class GameObject;
}

namespace game {

class I_savable {
public:
    virtual ~I_savable() = default;
    virtual void Remove(eng::GameObject* x) = 0;
};

}  // namespace game
