#pragma once
// The area's anchor points. For now its start step: it labels the gate signs, tells the army
// loader where to build and raises OnLoadLvl; the hand-over of the stack and juice-maker anchors
// comes with the world.
#include <vector>

#include "core/GameObjects.h"

namespace eng {
class WorldText;
}

namespace game {

class TargetsHolder : public Component {
public:
    static inline Channel<> OnLoadLvl;
    std::vector<Ref<eng::WorldText>> _gateTxt;
    Ref<Transform> _placeOfExmapleArmy;
    // The centre of the sell point, where the coin flight bursts out.
    Ref<Transform> _cnetreOfShop;

    void start() override;
};

}  // namespace game
