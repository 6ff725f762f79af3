#pragma once
// The level of a goblin body and its slot on the stack. For now the slot counter and id the
// saved-files code reads; colouring and saving come with the goblins.
#include "core/GameObjects.h"

namespace game {

class CollectibleLvl : public Component {
public:
    static inline int pos = 0;
    int Id = 0;
};

}  // namespace game
