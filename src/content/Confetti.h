#pragma once
// Confetti on the screen: each child image of this object, when the object is shown, starts at
// a random place above the top edge and falls, swaying and turning, for as long as it shows.
// Its own generator, so the confetti never shifts the game's random numbers.
#include <cstdint>
#include <vector>

#include "platform/base/Math.h"
#include "platform/scene/Component.h"

namespace content {

class Confetti : public eng::Component {
public:
    float fallSpeed = 520.0f;  // reference units per second
    std::uint32_t seed = 7;

    void onEnable() override;
    void update() override;

private:
    struct Piece {
        eng::Vec2 velocity{0.0f};
        float spin = 0.0f;
        float phase = 0.0f;
    };
    float next();
    std::vector<Piece> pieces_;
    std::uint32_t state_ = 0;
    float time_ = 0.0f;
};

}  // namespace content
