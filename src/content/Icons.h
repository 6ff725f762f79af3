#pragma once
// The pictures of the store, its purchase flash and the loading spinner, painted in code once
// and packed into one atlas page.
#include <vector>

#include "platform/ui/Sprite.h"

namespace content::icons {

struct Set {
    eng::SpritePtr hammerSize;
    eng::SpritePtr hammerPower;
    eng::SpritePtr capacity;
    eng::SpritePtr lock;
    std::vector<eng::SpritePtr> flash;  // the purchase flash, frame by frame
    eng::SpritePtr spinner;             // an arc whose tail fades: it reads as turning
    eng::SpritePtr hand;                // a pointing hand: the "drag to move" hint
};

const Set& get();

}  // namespace content::icons
