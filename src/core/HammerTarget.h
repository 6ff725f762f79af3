#pragma once
// What the hammer's trigger strikes. The goblins answer it, so the hammer on the player's side
// finds its target among the components it touches without a goblin header.
namespace game {

class HammerTarget {
public:
    // Takes one hit of the hammer and shows its sparks.
    virtual void HammerHit() = 0;

protected:
    ~HammerTarget() = default;
};

}  // namespace game
