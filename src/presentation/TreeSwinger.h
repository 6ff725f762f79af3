#pragma once
// Sways every direct child of its object (trees, plants) with a sine motion per tree: the
// speeds, amplitudes and resting direction are drawn once per tree when the swinger starts,
// each spread uniformly around its base value. Angles in degrees, speeds in radians per
// second of the game clock.
//
// The sway is drawn, not simulated: each tree is turned to its resting direction once, and its
// renderers carry the lean (eng::DrawSway), which the renderer works out for the frames it
// draws and the trees in view. Nothing of it runs headless, and no transform moves.
//
// The draws come from the swinger's own generator (seeded by `seed`), like the particle
// effects', so scenery never shifts the game's random sequence.
#include <cstdint>
#include <vector>

#include "core/GameObjects.h"
#include "presentation/SwingingTree.h"

namespace game {

class TreeSwinger : public Component {
public:
    float swingSpeedX = 1.0f, swingSpeedRandomnessX = 0.0f;
    float swingSpeedY = 1.0f, swingSpeedRandomnessY = 0.0f;
    float swingMaxAngleX = 2.0f, swingMaxAngleRandomnessX = 0.0f;
    float swingMaxAngleY = 2.0f, swingMaxAngleRandomnessY = 0.0f;
    float direction = 0.0f, directionRandomness = 0.0f;
    bool enableYAxisSwinging = false;
    std::vector<SwingingTree> trees;
    Vec3 swingDirection{0.0f};  // not used
    std::uint32_t seed = 1;

    void start() override;

private:
    float Spread(float halfWidth);
    void Sway(const SwingingTree& s);
    std::uint32_t _state = 1;
};

}  // namespace game
